#pragma once
// The window the chat's sender card opens about another player: the opener
// writes the player's user id into its request record right after opening
// it, and the window shows that player's name (the card the chat selected)
// from the next frame on; its one control closes it.

#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Label2D;
class UiEvent;

class PlayerTargetWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/PlayerTarget";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  void Update() override;
  void OnCloseClicked(const UiEvent&) { Close(); }

  std::string requestUserId;
  engine::Ref<Label2D> nameLabel;
  engine::Ref<Button2D> closeButton;

 private:
  std::string shownUserId_;
};

}  // namespace game
