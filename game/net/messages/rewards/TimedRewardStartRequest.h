#pragma once
// Command 290000: starts the timed reward (sent by the timed reward model when its state is 0 and its start
// conditions hold). No parameters; the reply gives the end time.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class TimedRewardStartRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 290000;

  explicit TimedRewardStartRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object; the end time is a decimal text read without a test.
  bool ReadReply(const JsonData* payload) override;

  int64_t endTime = 0;  // server seconds; 64-bit so it passes 2038
};

}  // namespace game
