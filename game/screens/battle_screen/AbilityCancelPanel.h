#pragma once
// The panel an ability opens to show a countdown and an animated element
// while it runs, with a cancel button that ends the ability. Two types ask
// first; for one of them the confirmed cancel is recorded, so that its
// replay cancels too.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AbilityCancelPanel : public AbilityPanel {
 public:
  static constexpr const char* kPrefabName = "AbilityCancelPanel";
  // Types whose cancel asks first; the cancel of the first is recorded.
  static constexpr int32_t kRecordedCancelType = 122;
  static constexpr int32_t kConfirmedCancelType = 157;
  static constexpr int32_t kCancelTitleTextId = 1994;
  static constexpr int32_t kCancelMessageTextId = 858;
  static constexpr const char* kSecondsSuffix = "s";
  static constexpr const char* kFirstAnimation = "cancel_panel_first";
  static constexpr const char* kSecondAnimation = "cancel_panel_second";

  // ---- prefab elements (any may be missing) ----
  engine::Ref<Button2D> cancelButton;
  engine::Ref<Label2D> countdownLabel;
  engine::Ref<engine::Animation> animator;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterPrefab();

  void Show() override;

  // The seconds cut to one decimal, then the suffix: 3.99 shows "3.9s".
  void SetCountdown(float seconds);
  static std::string CountdownText(float seconds);
  void PlayFirstAnimation();
  void PlaySecondAnimation();

  void OnCancelPressed(const UiEvent& event);
  void ConfirmCancel(const UiEvent& event);
};

}  // namespace game
