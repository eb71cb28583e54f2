#pragma once
// The small window the start-up sequence shows while the server makes the
// player wait before play: an icon and the time left. The sequence opens it,
// sets its seconds every frame and closes it when the wait is over; its
// button stays hidden, so the player cannot dismiss the wait.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UiEvent;

class HubIconWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/HubIcon";
  static constexpr std::string_view kIconName = "wait_clock";

  engine::Ref<Label2D> durationLabel;
  engine::Ref<Label2D> iconLabel;
  engine::Ref<Button2D> button;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  // Every opening: the icon, and the button hidden.
  void Open() override;
  void Close() override;
  // The label shows the seconds as a duration (0 or less: the formatter's text for none).
  void SetRemainingSeconds(int32_t seconds);
  void OnButtonClick(const UiEvent&);
};

}  // namespace game
