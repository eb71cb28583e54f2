#pragma once
// The clan event's companion window: how the event works, opened only from
// the event window's companion button. Destroyed on close.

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

class MetaEventCompanionWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/MetaEventCompanion";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;

  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> bodyLabel;
  engine::Ref<Button2D> closeButton;

 private:
  void OnCloseClicked(const UiEvent&) { Close(); }
};

}  // namespace game
