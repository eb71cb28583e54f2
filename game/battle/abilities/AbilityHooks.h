#pragma once
// What the abilities need from subsystems that come up later than they do:
// the hub and battle screen windows and the wave-defence battle state. Each
// owner
// sets its hooks when it comes up; unset, an ability runs without touching
// them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>


namespace game {

class Screen2DHandler;

struct AbilityHooks {
  static AbilityHooks& Instance();
  static void ResetForTesting();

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
