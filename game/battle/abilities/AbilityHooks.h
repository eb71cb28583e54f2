#pragma once
// What the abilities need from subsystems that come up later than they do:
// the scene references (map root, main camera, the override camera), the
// battle input controller, the world-space labels, the hub and battle screen
// windows, the wave-defence battle state and the tween engine. Each owner
// sets its hooks when it comes up; unset, an ability runs without touching
// them (the battle map root counts as the identity transform).

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Screen2DHandler;

struct AbilityHooks {
  static AbilityHooks& Instance();
  static void ResetForTesting();

  // ---- scene references ----
  std::function<engine::Transform*()> mapRoot;      // the battle map's root object
  std::function<engine::GameObject*()> mainCamera;  // the main camera's object
  // The camera screen-to-world code uses instead of the main one; null clears it.
  std::function<void(engine::Camera*)> setOverrideCamera;

  // ---- battle input controller ----
  std::function<void()> clearGroundPointLock;
  std::function<void(bool)> setInputEnabled;

  // ---- presentation ----
  std::function<void(bool)> setWorldLabelsVisible;
  std::function<void()> pauseAllTweens;
  std::function<void()> resumeAllTweens;

  // ---- windows: the open, alive window or null ----
  std::function<Screen2DHandler*()> hubWindow;
  std::function<Screen2DHandler*()> battleWindow;
  // After the battle screen window was resumed: its count display refreshed,
  // the elements an ability leaves behind hidden.
  std::function<void(Screen2DHandler*)> refreshBattleWindowAfterResume;

  // ---- the wave-defence battle state (game mode 7) ----
  // The level of the selected ability.
  std::function<int32_t()> selectedAbilityLevel;
  // Sets the game speed the state saved when it started the ability,
  // through the battle screen window's speed setter.
  std::function<void(Screen2DHandler* battleWindow)> restoreSavedGameSpeed;

 private:
  AbilityHooks() = default;
};

}  // namespace game
