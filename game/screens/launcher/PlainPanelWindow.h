#pragma once
// A panel whose whole content is its prefab; its one behaviour is the close
// button. The heads-up display opens it with no set-up. Kept for the process.

#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UiEvent;

class PlainPanelWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/PlainPanel";
  // The panel's body text in the demo string table.
  static constexpr std::string_view kTextKey = "plain_panel_text";

  // May be missing: the window then closes through the framework alone.
  engine::Ref<Button2D> closeButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Close;
  void Close() override { Screen2DHandler::Close(false); }
  void OnCloseButton(const UiEvent&) { Close(); }
};

}  // namespace game
