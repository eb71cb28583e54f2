#pragma once
// The panel of the artillery strike while it is aimed: a counter, a flash
// when it opens and a cancel button that asks before it ends the ability.
// While it shows it holds the ability view (aimingFlag), so an ability that
// ends meanwhile leaves the camera to it.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace game {

class MessageBoxPopup;

class ArtilleryStrikePanel : public AbilityPanel {
 public:
  static constexpr int32_t kCounterTextId = 874;
  static constexpr int32_t kCancelTitleTextId = 1994;
  static constexpr int32_t kCancelMessageTextId = 2115;
  // The token of the counter text that the count replaces.
  static constexpr const char* kCountToken = "{0}";
  static constexpr const char* kInitialCount = "1";
  static constexpr float kFlashSeconds = 0.5f;

  // Set while the panel holds the aiming view.
  static bool aimingFlag;

  // ---- prefab elements (any may be missing) ----
  engine::Ref<Button2D> cancelButton;
  engine::Ref<Label2D> counterLabel;
  engine::Ref<Label2D> flash;

  // ---- state ----
  float animationTimer = 0.0f;
  bool opening = false;
  engine::Ref<MessageBoxPopup> confirmBox;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Under the ability's panel name in the ability base's panel folder.
  static void RegisterPrefab();

  void Show() override;
  using AbilityPanel::Open;
  // Holds the view, starts the flash and shows the initial count.
  void Open(bool flag) override;
  using AbilityPanel::Close;
  // Also closes an open confirmation box.
  void Close(bool flag) override;
  // The flash fades over its first half second of real time.
  void Update() override;

  // The counter shows 1 - points.
  void UpdateCounter(int32_t points);
  void OnCancel(const UiEvent& event);
  void OnCancelConfirmed(const UiEvent& event);
  // Back to the battle view: the panel hidden, deployment touches on, the
  // main camera instead of the ability's.
  void RestoreView();

  // The counter text with the token replaced; empty when the text has none.
  static std::string CounterText(const std::string& value);
};

}  // namespace game
