#pragma once
// The player's own state switches that screens set before they tell the
// server. For now it holds the board sign-up switch (switches[1]) that the
// member choice popup writes for the player's own id.

#include <array>
#include <cstddef>

namespace game {

class PlayerStateModel {
 public:
  static constexpr size_t kSwitchCount = 8;

  static PlayerStateModel& Instance();
  static void ResetForTesting();

  std::array<bool, kSwitchCount> switches{};

 private:
  PlayerStateModel() = default;
};

}  // namespace game
