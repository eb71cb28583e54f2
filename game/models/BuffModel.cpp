#include "game/models/BuffModel.h"

#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"

namespace game {

int32_t BuffModel::GetTimedEntryRemainingSeconds() const {
  const float left = static_cast<float>(timedEntry.durationSeconds) -
                     (engine::Time::realtimeSinceStartup() - timedEntry.startRealtime);
  return left < 0.0f ? 0 : engine::SaturateToInt32(left);
}

}  // namespace game
