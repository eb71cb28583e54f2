#pragma once
// The short banner shown while the entry board is entered. The launcher's
// board buttons open it and hand it what runs once the banner is in (the
// board's sync): a second after it shows, the launcher closes and the
// completion runs once. The board sync's reply plays its exit.

#include <array>
#include <functional>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BoardTransitionWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BoardTransition";
  static constexpr float kEntrySeconds = 1.0f;
  static constexpr float kExitSeconds = 1.0f;
  static constexpr float kExitCloseSeconds = 0.5f;

  std::array<engine::Ref<TimescaleIndependentAnimation>, 3> animations;
  // Run once when the banner is in, then cleared.
  std::function<void()> completion;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Open(bool flag) override;
  using Screen2DHandler::Open;
  // A second on, the banner leaves and half a second later the window
  // closes.
  void PlayExit();

 private:
  void StartEntry();
};

}  // namespace game
