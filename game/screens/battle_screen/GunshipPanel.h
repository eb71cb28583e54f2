#pragma once
// The gunship's panel: the countdown of the time left, the gun's firing and
// idle looks, and a stop button that asks before the gunship (and the
// diving strike that shares the ask) ends.

#include <cstdint>
#include <string>

#include "engine/media/Animator.h"
#include "engine/object/Ref.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace game {

class MessageBoxPopup;

class GunshipPanel : public AbilityPanel {
 public:
  static constexpr int32_t kStopTitleTextId = 1994;
  static constexpr int32_t kStopMessageTextId = 858;
  static constexpr const char* kSecondsSuffix = "s";
  static constexpr const char* kFiringState = "firing";
  static constexpr const char* kIdleState = "idle";

  // ---- prefab elements (any may be missing) ----
  engine::Ref<Label2D> countdownLabel;
  engine::Ref<Button2D> stopButton;
  engine::Ref<engine::Animator> animator;


  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterPrefab();

  void Show() override;

  // The seconds cut to one decimal, with the suffix.
  void SetTimeLeft(float seconds);
  static std::string TimeLeftText(float seconds);
  void PlayFiring();
  void PlayIdle();
  // Types 122 and 157 ask first; others end at once.
  void OnStopPressed(const UiEvent& event);
  void OnStopConfirmed(const UiEvent& event);
};

}  // namespace game
