#pragma once
// The window over the current entry of the kind-17 buildings (the entry the
// current-entry manager keeps): the action bar's default action on such a
// building opens it with no arguments. It has what that needs: its prefab
// with the close button and its row in the window table.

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

class CommanderEntryWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/CommanderEntry";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;

  engine::Ref<Button2D> closeButton;

 private:
  void OnClose(const UiEvent&) { Close(); }
};

}  // namespace game
