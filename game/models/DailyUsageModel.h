#pragma once
// The player's daily-limited actions. So far the reward actions that the
// marketing service's rewarded content triggers: the second calls the next
// visitor through the visitor reward cycle.

#include "game/base/ModelBase.h"

namespace game {

class DailyUsageModel : public ModelBase {
 public:
  static DailyUsageModel& Instance() { return InstanceOf<DailyUsageModel>(); }

  void Reset() override {}

  // The visitor called early by rewarded content.
  void RewardActionB();

 private:
  friend class ModelBase;
  DailyUsageModel() = default;
};

}  // namespace game
