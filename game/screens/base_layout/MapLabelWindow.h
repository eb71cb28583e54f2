#pragma once
// The small window over a map object being placed on the base: a
// world-following label keeps it on the object, its action button runs the
// selection's action, its close button ends the selection, and a tutorial
// pointer marks the object while the tutorial waits for an action on a
// building of its type.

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

class MapLabelWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/MapLabel";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  // Keeps its buttons on the screen where the followed object stands near
  // an edge.
  void LateUpdate() override;
  using Screen2DHandler::Open;
  // The base opening, then Refresh.
  void Open(bool flag) override;
  void Refresh();
  void SetTarget(engine::GameObject* object);
  engine::GameObject* GetTarget() const { return target.Get(); }
  // The action button enabled or disabled; it stays visible.
  void SetActionEnabled(bool enabled);
  void OnActionClicked(const UiEvent& event);
  // Ends the selection, which closes this window.
  void OnCloseClicked(const UiEvent& event);
  // The selection controller's close path: the object forgotten, closed.
  void Dismiss();

  engine::Ref<UILabel3D> followLabel;
  engine::Ref<Button2D> actionButton;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Element2D> tutorialPointer;
  engine::Ref<engine::GameObject> target;
};

}  // namespace game
