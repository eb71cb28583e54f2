#pragma once
// Command 290001: one of the start-up requests; the state and end time of the timed reward. No parameters; its
// sender marks the timed-reward pending bit of the player data until it settles.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class TimedRewardStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 290001;

  explicit TimedRewardStateRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object; the state and the end time are decimal texts read without a test.
  bool ReadReply(const JsonData* payload) override;

  int32_t state = 0;
  int64_t endTime = 0;  // server seconds; 64-bit so it passes 2038
};

}  // namespace game
