#pragma once
// The steps the battle input, the tutorial and the roster ask of the battle
// screen's deployment bar. The screen registers itself when it is made and
// leaves when it goes, so the logic holds no window: it asks through this
// door, which answers only while the screen is open. What the bar has armed
// is not asked here: the bar writes it to DeployBarModel.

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

  // Whether each tab button takes touches.
  virtual void SetTabsEnabled(bool units, bool commanders, bool squad) = 0;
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

 protected:
  virtual bool IsBarOpen() const = 0;
  virtual bool IsBarMade() const = 0;
  ~DeployBarLink() = default;
};

}  // namespace game
