#pragma once
// The guided strike's panel: two fire buttons that launch the strike, a
// cancel button that asks before it ends the ability, a flash as it opens
// and another as the strike lands, after which it gives the view back and
// ends the ability. In the tutorial's strike the cancel button and two
// more elements stay hidden and a hint shows until the launch.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace game {

class MessageBoxPopup;

class GuidedStrikePanel : public AbilityPanel {
 public:
  static constexpr int32_t kCancelTitleTextId = 1994;
  static constexpr int32_t kCancelMessageTextId = 857;
  static constexpr float kOpeningFlashSeconds = 0.5f;
  static constexpr float kClosingFlashSeconds = 0.15f;
  static constexpr float kClosingFlashAlpha = 0.9f;

  // ---- prefab elements (any may be missing) ----
  engine::Ref<Button2D> fireButton;
  engine::Ref<Button2D> cancelButton;
  engine::Ref<Button2D> secondFireButton;
  engine::Ref<Label2D> aimingElement;
  engine::Ref<Label2D> flightElement;  // shown after the launch
  engine::Ref<Label2D> flash;
  engine::Ref<Label2D> tutorialHiddenA;
  engine::Ref<Label2D> tutorialHiddenB;
  engine::Ref<Label2D> tutorialHint;
  std::string closingSound;

  // ---- state ----
  float flashTime = 0.0f;
  bool openingFlash = false;
  bool closingFlash = false;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterPrefab();

  void Show() override;
  using AbilityPanel::Open;
  // Opens with Refresh.
  void Open(bool flag) override;
  // The flashes, on the kit's real time.
  void Update() override;

  // The aiming look, and the opening flash from the start.
  void Refresh();
  void StartClosingFlash();
  void OnFire(const UiEvent& event);
  void OnCancel(const UiEvent& event);
  void OnCancelConfirmed(const UiEvent& event);
};

}  // namespace game
