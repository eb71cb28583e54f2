#pragma once
// A client model that the game flow notifies as it enters some of its
// states (its battles, 5 to 9, and their results, 12 to 16), and one screen
// notifies once. Nothing acts on a notification; the model only counts them
// and keeps the last state told, which is how the job and the tests see the
// flow reach them.

#include <cstdint>
#include <string_view>

#include "game/core/ModelBase.h"

namespace game {

class FlowNotificationModel : public ModelBase {
 public:
  static FlowNotificationModel& Instance() { return InstanceOf<FlowNotificationModel>(); }

  // The counts run for the process: a new sign-in leaves them.
  void Reset() override {}

  // Flow states 5 to 9.
  void NotifyEarlyStates(int32_t state) {
    ++earlyCount_;
    lastState_ = state;
  }
  // Flow states 12 to 16.
  void NotifyLateStates(int32_t state) {
    ++lateCount_;
    lastState_ = state;
  }
  void NotifyScreen(int32_t /*value*/) {}

  int32_t earlyCount() const { return earlyCount_; }
  int32_t lateCount() const { return lateCount_; }
  int32_t lastState() const { return lastState_; }

  // The object's text and the number on DebugLog's error channel.
  static void LogValue(std::string_view object, int32_t value);

 private:
  friend class ModelBase;
  FlowNotificationModel() = default;

  int32_t earlyCount_ = 0;
  int32_t lateCount_ = 0;
  int32_t lastState_ = 0;
};

}  // namespace game
