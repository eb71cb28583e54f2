#pragma once
// The small window that shows how long the server still makes the player
// wait before play: a time label, an icon and a close button. The start-up
// sequence opens it and sets its seconds each frame while the time runs.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class UiEvent;

class WaitTimeWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/WaitTime";

  engine::Ref<Label2D> timeLabel;
  engine::Ref<Label2D> icon;
  engine::Ref<Button2D> closeButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  // The label shows the seconds as a duration.
  void SetSeconds(int32_t seconds);

 private:
  void OnClose(const UiEvent&);
};

}  // namespace game
