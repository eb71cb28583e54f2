#pragma once
// The timed reward offer of the player's account and its state
// (TimedRewardState). The three timed reward replies and the store's
// purchase reply fill it.

#include <cstdint>

#include "game/core/EnumCode.h"
#include "game/core/ModelBase.h"
#include "game/models/TimedRewardState.h"

namespace game {

class TimedRewardModel : public ModelBase {
 public:
  // The offer opens from this rank tier on.
  static constexpr int32_t kMinimumRankTier = 4;

  static TimedRewardModel& Instance() { return InstanceOf<TimedRewardModel>(); }
  void Reset() override {
    state = TimedRewardState::NotStarted;
    endTime = 0;
  }

  // The seconds left while running; 0 in any other state and once the end is reached.
  int32_t GetRemainingSeconds() const;
  // A purchase while running earns the reward; any other state stays.
  void MarkEarned() {
    if (state == TimedRewardState::Running) state = TimedRewardState::Earned;
  }
  // Asks the server to start the offer when it has not started, the rank
  // tier is high enough, the tutorial is done and the tutorial is not
  // skipped by the build switch. The status reply and the tutorial's end
  // run it.
  void StartIfEligible() const;

  TimedRewardState state = TimedRewardState::NotStarted;
  int64_t endTime = 0;  // server seconds; 64-bit so it passes 2038

 private:
  friend class ModelBase;
  TimedRewardModel() = default;
};

}  // namespace game
