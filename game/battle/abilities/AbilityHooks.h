#pragma once
// What the abilities need from subsystems that come up later than they do:
// the battle input controller, the hub and battle screen windows and the
// wave-defence battle state. Each owner
// sets its hooks when it comes up; unset, an ability runs without touching
// them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"

namespace game {

class Screen2DHandler;

struct AbilityHooks {
  static AbilityHooks& Instance();
  static void ResetForTesting();

  // ---- battle input controller ----
  std::function<void()> clearGroundPointLock;
  std::function<void(bool)> setInputEnabled;
  // The ground point (world space) where the latest single touch began, as
  // seen through the current view camera.
  std::function<engine::Vector3()> aimPoint;
  // The camera mover jumps to the world point and keeps it in view.
  std::function<void(const engine::Vector3&)> centerCamera;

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
  // Clears the state's ability-busy flag, which holds some battle screen
  // buttons while an ability runs.
  std::function<void()> clearAbilityBusy;

 private:
  AbilityHooks() = default;
};

}  // namespace game
