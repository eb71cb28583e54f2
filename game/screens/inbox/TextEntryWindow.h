#pragma once
// A window around a text entry panel: the player types a text that the
// panel sends about its subject (its target id, set by whoever opens the
// window) and closes the window.

#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TextEntryPanel;

class TextEntryWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/TextEntry";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  using Screen2DHandler::Open;
  // The panel wires its buttons, empties its field and zeroes its counter.
  void Show() override;
  // The panel's content shows.
  void Open(bool flag) override;

  engine::Ref<TextEntryPanel> entryPanel;
};

}  // namespace game
