#pragma once
// The player's daily-limited actions: the counters of the daily-limited
// offers (the daily usage reply fills them) and the reward actions that the
// marketing service's rewarded content triggers: the second calls the next
// visitor through the visitor reward cycle.

#include <cstdint>

#include "game/base/ModelBase.h"

namespace game {

class DailyUsageModel : public ModelBase {
 public:
  static DailyUsageModel& Instance() { return InstanceOf<DailyUsageModel>(); }

  void Reset() override {
    dailyLimit = 3;
    dailyRemaining = 0;
    dailyExtra = 2;
    usageLoaded = false;
  }

  // The visitor called early by rewarded content.
  void RewardActionB();

  int32_t dailyLimit = 3;
  int32_t dailyRemaining = 0;
  int32_t dailyExtra = 2;
  bool usageLoaded = false;

 private:
  friend class ModelBase;
  DailyUsageModel() = default;
};

}  // namespace game
