#pragma once
// The states of an achievement's progress record (AchievementProgress::state,
// as the achievement service's replies carry them). A record keeps its state
// in a byte: the reply's number is clamped to 0..255.

#include <cstdint>

namespace game {

enum class AchievementState : uint8_t {
  InProgress = 0,
  Completed = 1,  // the target is reached; the reward can be claimed
  Claimed = 2,    // the reward was claimed
};

}  // namespace game
