#pragma once
// The confirmation before a building's timed work starts: the work's name
// in its title, its amount and a confirm button, whose click listener the
// base action bar adds. Created once and kept.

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

class StartWorkWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/StartWork";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void OnCloseClicked(const UiEvent&) { Close(); }
  using Screen2DHandler::Open;
  void Open() override;

  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> amountLabel;
  engine::Ref<Button2D> confirmButton;
  engine::Ref<Button2D> closeButton;
};

}  // namespace game
