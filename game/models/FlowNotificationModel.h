#pragma once
// A client model that the game flow notifies as it enters some of its
// states, and one screen notifies once. Every notification does nothing in
// this client; the calls stay so the flow reads as it runs.

#include <cstdint>
#include <string_view>

#include "game/core/ModelBase.h"

namespace game {

class FlowNotificationModel : public ModelBase {
 public:
  static FlowNotificationModel& Instance() { return InstanceOf<FlowNotificationModel>(); }

  void Reset() override {}

  // Flow states 5 to 9.
  void NotifyEarlyStates(int32_t /*state*/) {}
  // Flow states 12 to 16.
  void NotifyLateStates(int32_t /*state*/) {}
  void NotifyScreen(int32_t /*value*/) {}

  // The object's text and the number on DebugLog's error channel.
  static void LogValue(std::string_view object, int32_t value);

 private:
  friend class ModelBase;
  FlowNotificationModel() = default;
};

}  // namespace game
