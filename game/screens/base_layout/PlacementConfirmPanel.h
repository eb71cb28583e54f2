#pragma once
// The confirm or cancel panel of a held building (one bought and not yet
// placed): confirm places it through the selection controller, cancel
// discards it. The confirm button is off while the placement is invalid.
// The world-following label and the layout editor's move come with
// pending(PlacementConfirmPanel::SetCamera).

#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class UiEvent;

class PlacementConfirmPanel : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/PlacementConfirm";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The buttons' listeners (once).
  void Show() override;
  void SetTarget(engine::GameObject* object) { target = engine::Ref<engine::GameObject>(object); }
  // The confirm button on or off; the flag follows even without a button.
  void SetConfirmEnabled(bool enabled);
  // Confirm: the selection controller confirms the held building's placement.
  void OnConfirm(const UiEvent& event);
  // Cancel: the selection is cleared, which discards the held building and
  // closes the panel.
  void OnCancel(const UiEvent& event);

  engine::Ref<Button2D> confirmButton;
  engine::Ref<Button2D> cancelButton;
  engine::Ref<engine::GameObject> target;
  bool confirmEnabled = true;
};

}  // namespace game
