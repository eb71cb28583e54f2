#pragma once
// A small window over the scene while the main camera is off. Its one
// action closes it: the main camera on again, the window closed quietly and
// the closing tap kept off the scene. Whatever opens it shows its button
// and two further elements when it needs them; each refresh hides them.

#include <cstdint>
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
class UiEvent;

class CameraOverlayWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/CameraOverlay";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  using Screen2DHandler::Close;
  // The camera on, the window closed quietly, the frame guard engaged.
  void Close() override;
  // The framework's plain close.
  void CloseWindow();
  void OnCloseClicked(const UiEvent& event);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Element2D> elementA;
  engine::Ref<Element2D> elementB;
};

}  // namespace game
