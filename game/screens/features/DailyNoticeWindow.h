#pragma once
// The timed notice of the day over the home base: the daily time model's
// title and text. The home popup sequence opens it once the screen is
// quiet; the model's shown flag keeps it to one showing.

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

class DailyNoticeWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/DailyNotice";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  // The model's texts into the labels; the model counts as shown.
  void ShowNotice();
  void OnCloseClicked(const UiEvent& event);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> textLabel;
};

}  // namespace game
