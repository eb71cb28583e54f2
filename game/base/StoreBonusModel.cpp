/*
 * Sends the state request and turns the end time into seconds left, clamped in 64 bits to 0
 * through INT32_MAX before it is narrowed.
 */
#include "game/base/StoreBonusModel.h"

#include <algorithm>
#include <limits>

#include "game/api/ServerApi.h"
#include "game/core/GameClock.h"

namespace game {

void StoreBonusModel::Request() { ServerApi::RequestStoreBonusStatus(); }

int32_t StoreBonusModel::GetRemainingSeconds() const {
  if (state != 1) return 0;
  const int64_t left = endTime - GameClock::NowSeconds();
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace game
