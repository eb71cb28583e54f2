#pragma once
// The states of the account's timed reward offer (TimedRewardModel::state),
// as the timed reward replies send them.

#include <cstdint>

namespace game {

enum class TimedRewardState : int32_t {
  NotStarted = 0,
  Running = 1,  // until its end time
  Earned = 2,   // a purchase while running earned the reward
  Claimed = 3,  // the highest state; a reply's larger value reads as this
};

}  // namespace game
