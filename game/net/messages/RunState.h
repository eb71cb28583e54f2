#pragma once
// The states of the daily run and the timed run records (DailyRunRecord,
// TimedRunRecord), as the server sends them.

#include <cstdint>

namespace game {

enum class RunState : int32_t {
  None = 0,      // no run
  Running = 1,
  Finished = 2,  // the run ended; the daily run's bonus is claimed
};

}  // namespace game
