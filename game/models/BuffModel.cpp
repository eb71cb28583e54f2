#include "game/models/BuffModel.h"

#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/core/GameClock.h"

namespace game {

int32_t BuffModel::GetTimedEntryRemainingSeconds() const {
  const float left = static_cast<float>(timedEntry.durationSeconds) -
                     (engine::Time::realtimeSinceStartup() - timedEntry.startRealtime);
  return left < 0.0f ? 0 : engine::SaturateToInt32(left);
}

int32_t BuffModel::GetDiscountPercent() const {
  // The first buff of the type, in id order, as the list holds them.
  for (const auto& [id, buff] : buffs) {
    if (buff.type != 71) continue;
    if (!buff.active) return 0;
    const int64_t now = GameClock::NowSeconds();
    return buff.startTime <= now && now < buff.startTime + buff.duration ? buff.percent : 0;
  }
  return 0;
}

int32_t BuffModel::ApplyDiscount(int32_t amount) const {
  const float factor = 1.0f + static_cast<float>(GetDiscountPercent()) / -100.0f;
  const int32_t result = engine::SaturateToInt32(static_cast<float>(amount) * factor);
  return result <= 1 ? 1 : result;
}

}  // namespace game
