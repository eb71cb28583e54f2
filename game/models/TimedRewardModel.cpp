/*
 * Counts down a running timed reward and requests one for players who have reached the minimum
 * rank tier and finished the tutorial.
 */
#include "game/models/TimedRewardModel.h"

#include <algorithm>
#include <limits>

#include "game/models/ModelRequests.h"
#include "game/core/GameClock.h"
#include "game/core/BuildConfig.h"
#include "game/models/PlayerData.h"
#include "game/models/FlowLink.h"

namespace game {

int32_t TimedRewardModel::GetRemainingSeconds() const {
  if (state != TimedRewardState::Running) return 0;
  const int64_t left = endTime - GameClock::NowSeconds();
  // Clamped before narrowing: an end 5 seconds ago gives 0, and one beyond the 32-bit range gives
  // its maximum.
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

void TimedRewardModel::StartIfEligible() const {
  if (state != TimedRewardState::NotStarted || PlayerData::GetRankTier() < kMinimumRankTier) return;
  if (!FlowLink::Get().IsTutorialDone() || BuildConfig::SkipTutorial) return;
  ModelRequests::Get().RequestTimedReward();
}

}  // namespace game
