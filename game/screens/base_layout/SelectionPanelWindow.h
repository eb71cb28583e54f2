#pragma once
// The confirm or cancel panel over a held map object. A world-following
// label keeps it over the object on screen. While the base layout editor is
// open its buttons commit or undo the editor's move; otherwise confirm
// places a bought building through the selection controller and cancel
// clears the selection, which discards it. The confirm button is off while
// the placement is invalid.

#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class UILabel3D;
class UiEvent;

class SelectionPanelWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/PlacementConfirm";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The base's steps of the panel, given as the program loads.
  static void GiveBaseSteps();

  // The follow label gets the main camera; the buttons their listeners.
  void Show() override;
  // The follow label on the target; the hint hidden.
  using Screen2DHandler::Open;
  // The base opening, then Refresh.
  void Open(bool flag) override;
  void Refresh();
  // A new target is a new move: its first confirm counts again.
  void SetTarget(engine::GameObject* object);
  engine::GameObject* GetTarget() const { return target.Get(); }
  // The confirm button on or off; the flag follows even without a button.
  void SetConfirmEnabled(bool enabled);
  void OnConfirm(const UiEvent& event);
  void OnCancel(const UiEvent& event);
  // The selection controller and the layout editor cancel through this.
  void Cancel();

  engine::Ref<UILabel3D> followLabel;
  engine::Ref<Button2D> confirmButton;
  engine::Ref<Button2D> cancelButton;
  engine::Ref<Element2D> hintElement;
  // Set by the first confirm of an editor move, so a second click does not
  // commit it again; a cancel clears it.
  bool confirmed = false;
  engine::Ref<engine::GameObject> target;
  bool confirmEnabled = true;
};

}  // namespace game
