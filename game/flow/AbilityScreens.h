#pragma once
// What the abilities' presentation asks of the battle's screens: the hub
// and battle windows an ability suspends, and the ability's own panel (its
// aim arrow, counters and clips). The screens give theirs when they
// register; without them an ability runs with no window or panel to tell.

#include <cstdint>
#include <memory>

#include "game/battle/core/FixedVector.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleAbility;
struct AbilityView;

class AbilityScreens {
 public:
  virtual ~AbilityScreens() = default;

  // The screens' part, or one that does nothing when none was given.
  static AbilityScreens& Current();
  static void Give(std::unique_ptr<AbilityScreens> screens);

  // ---- the windows ----
  virtual void SuspendHub() {}
  virtual void SuspendBattleWindow() {}
  // Whether a hub was there to resume.
  virtual bool ResumeHub() { return false; }
  // Resumes the battle window and redraws it after the ability.
  virtual void ResumeBattleWindow() {}
  virtual void SetBattleSpeed(float /*speed*/) {}

  // ---- the ability's panel ----
  // Makes the ability's panel from its prefab and opens it; a missing
  // prefab or panel leaves the ability without one. The panel is found
  // through the ability's view record (AbilityView::panel), so what plays
  // after the ability is gone still reaches it.
  virtual void OpenPanel(BattleAbility& /*ability*/) {}
  // Closes the ability's panel and destroys what is left of it.
  virtual void ClosePanel(AbilityView& /*view*/) {}
  // A panel that holds the view restores it itself when it closes.
  virtual bool AnyExclusivePanelShowing() const { return false; }
  virtual void ReleasePanels() {}
  virtual void ShowAimArrow(AbilityView& /*view*/, FixedVector /*to*/, FixedVector /*from*/) {}
  virtual void HideAimArrow(AbilityView& /*view*/) {}
  virtual void ConfirmAimArrow(AbilityView& /*view*/) {}
  virtual void ShowAimCount(AbilityView& /*view*/, int32_t /*points*/) {}
  virtual void EndAiming(AbilityView& /*view*/) {}
  virtual void ShowTimeLeft(AbilityView& /*view*/, float /*seconds*/) {}
  virtual void PlayFiring(AbilityView& /*view*/, bool /*firing*/) {}
  // Whether the panel had a closing flash to play.
  virtual bool PlayClosingFlash(AbilityView& /*view*/) { return false; }
};

}  // namespace game
