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

 protected:
  virtual bool IsBarOpen() const = 0;
  ~DeployBarLink() = default;
};

}  // namespace game
