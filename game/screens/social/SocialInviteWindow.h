#pragma once
// The window a social-network invitation runs from: it hosts the
// invitation sender, whose request dialog the platform shows over it, and
// a close button. Kept for the process.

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

class SocialInviteWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/SocialInvite";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  void OnCloseClicked(const UiEvent&) { Close(false); }

  engine::Ref<Button2D> closeButton;
};

}  // namespace game
