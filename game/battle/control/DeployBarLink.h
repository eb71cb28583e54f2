#pragma once
// What the battle input and the tutorial ask of the battle screen's
// deployment bar. The screen registers itself when it is made and leaves
// when it goes, so the logic holds no window: it asks through this door,
// which answers only while the screen is open.

#include <cstdint>

namespace game {

class DeployBarLink {
 public:
  // The registered bar while it is open, else none.
  static DeployBarLink* Open();
  // The registered bar while the window manager holds it, open or not.
  static DeployBarLink* Made();
  static void Register(DeployBarLink* link);
  // Leaves only when link is the registered one.
  static void Leave(DeployBarLink* link);

  // A unit row was chosen (or bounced after a deployment) under a second ago.
  virtual bool IsUnitSelectionRecent() const = 0;
  // A squad row is chosen: the next battlefield touch deploys it.
  virtual bool IsSquadMemberArmed() const = 0;
  virtual void ClearSquadMemberArmed() = 0;
  // A commander skill waits for its target, and what it aims at.
  virtual bool IsSkillAiming() const = 0;
  virtual int32_t GetSkillAimKind() const = 0;
  // Whether each tab button takes touches.
  virtual void SetTabsEnabled(bool units, bool commanders, bool squad) = 0;

  // What a battlefield touch deploys: nothing while deployment is locked;
  // the armed unit type and commander (0 for none); a drop point asked for.
  virtual bool IsDeployLocked() const = 0;
  virtual int32_t GetArmedUnitType() const = 0;
  virtual int32_t GetArmedCommanderId() const = 0;
  virtual bool IsDropPointMode() const = 0;
  virtual void ClearDropPointMode() = 0;
  // What a tap aims at while a commander skill is chosen (2 or 4 a point,
  // 3 a map object), and whether the aimed skill still cools down.
  virtual int32_t GetTapMode() const = 0;
  virtual bool IsAimedSkillCoolingDown() const = 0;
  // The commander the bar steers (its battle entity id, 0 for none).
  virtual int32_t GetActiveCommanderId() const = 0;
  // A deployment's effects on the bar: the unit row's count, the squad
  // rows, the tutorial's first hint and the optional buttons.
  virtual void SetUnitCount(int32_t type, int32_t count) = 0;
  virtual void RefreshSquadRows() = 0;
  virtual void ShowFirstTutorialHint() = 0;
  virtual void SetOptionalButtons(bool first, bool second, bool third, bool fourth) = 0;

  // The roster's changes the commander rows follow: a commander deployed
  // (paid or free), one that died, one chosen on the battlefield, a skill
  // cast (its aim ends) and the points it cost.
  virtual void OnCommanderDeployed(int32_t entityId, int32_t commanderId, bool paid) = 0;
  virtual void OnCommanderDied(int32_t entityId) = 0;
  virtual void SelectCommanderByEntity(int32_t entityId) = 0;
  virtual void EndSkillAim(int32_t slot) = 0;
  virtual void RefreshResourceBars() = 0;
  // The chosen commander row; below 0 for none.
  virtual int32_t GetSelectedCommanderSlot() const = 0;

 protected:
  virtual bool IsBarOpen() const = 0;
  virtual bool IsBarMade() const = 0;
  ~DeployBarLink() = default;
};

}  // namespace game
