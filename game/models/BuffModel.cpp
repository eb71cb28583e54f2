/*
 * Tracks progress towards a row of stepped rewards and answers questions about timed buffs, the
 * discount among them. Progress is compared with the thresholds to lock or open each step, and
 * claiming the last open step starts the row again from zero. The timed entry counts on the
 * engine's realtime, while the discount window uses the game clock.
 */
#include "game/models/BuffModel.h"

#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"

namespace game {

void BuffModel::Reset() {
  timedEntry = TimedEntry{};
  buffs.clear();
  extraList.clear();
  tasks.clear();
  buffEntries.clear();
  listState = TrackPurchaseState::None;
  eventRewardClaimed = false;
  // Before the constants are read the creation values stay.
  if (const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants()) {
    // New thresholds affect the reward states at the next progress update, not here.
    thresholds = {constants->ListThreshold1, constants->ListThreshold2, constants->ListThreshold3};
  }
}

// Returns the first match in the container's order, active or not. The pointer refers into buffs,
// so don't keep it across a Reset.
const BuffModel::TimedBuff* BuffModel::FindBuffOfType(int32_t type) const {
  for (const auto& [id, buff] : buffs) {
    if (buff.type == type) return &buff;
  }
  return nullptr;
}

void BuffModel::SetProgress(int32_t value) {
  progress = value;
  for (size_t i = 0; i < kStepCount; ++i) {
    // Falling below a threshold locks even a claimed step; at or above it, a claimed step stays
    // claimed.
    if (value < thresholds[i]) {
      rewardStates[i] = kLocked;
    } else if (rewardStates[i] == kLocked) {
      rewardStates[i] = kClaimable;
    }
  }
}

void BuffModel::SetProgressStates(int32_t value, const std::vector<int32_t>& claimedFlags) {
  progress = value;
  // A claimed flag wins over the value, and steps beyond a shorter flag list keep their state.
  for (size_t i = 0; i < kStepCount && i < claimedFlags.size(); ++i) {
    if (claimedFlags[i] == 1) {
      rewardStates[i] = kClaimed;
    } else {
      rewardStates[i] = value >= thresholds[i] ? kClaimable : kLocked;
    }
  }
}

int32_t BuffModel::TimedBonusKind() const {
  const auto row = GameDataRegistry::Instance().GetBuffTypeRow(timedBonusRowId);
  return row != nullptr ? row->kind : 0;
}

int32_t BuffModel::GetRewardState(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= kStepCount) return kLocked;
  return rewardStates[static_cast<size_t>(index)];
}

// Returns true only when every step is now claimed, which also resets the progress.
bool BuffModel::ClaimReward(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= kStepCount) return false;
  rewardStates[static_cast<size_t>(index)] = kClaimed;
  for (int32_t state : rewardStates) {
    if (state != kClaimed) return false;
  }
  SetProgress(0);
  return true;
}

int32_t BuffModel::GetTimedEntryRemainingSeconds() const {
  const float left = static_cast<float>(timedEntry.durationSeconds) -
                     (engine::Time::realtimeSinceStartup() - timedEntry.startRealtime);
  return left < 0.0f ? 0 : engine::SaturateToInt32(left);
}

int32_t BuffModel::GetDiscountPercent() const {
  const TimedBuff* buff = FindBuffOfType(kDiscountType);
  if (buff == nullptr || !buff->active) return 0;
  const int64_t now = GameClock::NowSeconds();
  // The end is exclusive: start 100 with duration 50 covers 100 to 149.
  return buff->startTime <= now && now < buff->startTime + buff->duration ? buff->percent : 0;
}

int32_t BuffModel::ApplyDiscount(int32_t amount) const {
  // A 25 percent discount gives a factor of 0.75, so 200 becomes 150. Fractions are cut off, and
  // the result is never below 1.
  const float factor = 1.0f + static_cast<float>(GetDiscountPercent()) / -100.0f;
  const int32_t result = engine::SaturateToInt32(static_cast<float>(amount) * factor);
  return result <= 1 ? 1 : result;
}

}  // namespace game
