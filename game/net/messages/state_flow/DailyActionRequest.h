#pragma once
// Command 440002: one use of a daily-limited action. Sends what the visitor
// reward sends (its premium price, left at 0); the reply's optional result
// (1: granted) is all it reads.

#include <cstdint>

#include "game/net/messages/state_flow/StateFlowRewardRequest.h"

namespace game {

class DailyActionRequest : public StateFlowRewardRequest {
 public:
  static constexpr int32_t kCommand = 440002;

  explicit DailyActionRequest(ServerRequestCallbackPtr callback) : StateFlowRewardRequest(std::move(callback)) {
    command = kCommand;
  }

  // False for a payload that is none or not an object; the result must be a
  // decimal text.
  bool ReadReply(const JsonData* payload) override;

  int32_t result = 0;
};

}  // namespace game
