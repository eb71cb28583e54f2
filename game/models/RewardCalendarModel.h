#pragma once
// What the daily reward calendar's reply (360006) leaves for the rest of the
// client: whether its days are over and its last day's reward, which the
// HUD's commander offers read.

#include <cstdint>

#include "game/core/ModelBase.h"

namespace game {

class RewardCalendarModel : public ModelBase {
 public:
  static RewardCalendarModel& Instance() { return InstanceOf<RewardCalendarModel>(); }
  void Reset() override {
    calendarOver = false;
    finalRewardId = 7;
  }

  // Set while the reply's current day lies outside the seven days.
  bool calendarOver = false;
  // The reward id of the reply's last day (the last day's commander).
  int32_t finalRewardId = 7;

 private:
  friend class ModelBase;
  RewardCalendarModel() = default;
};

}  // namespace game
