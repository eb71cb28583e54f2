#pragma once
// Command 280014: the state of a timed event, asked by the timed showcase window and again when the event's
// countdown runs out. No parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"
#include "game/net/messages/RunState.h"

namespace game {

class TimedEventStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280014;

  explicit TimedEventStateRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object. The remaining seconds, capped points and status are decimal texts
  // read without a test; the ratio and the four flags (decimal texts, true above 0) are optional.
  bool ReadReply(const JsonData* payload) override;

  int32_t remainingSeconds = 0;  // of the event's current phase
  int32_t cappedPoints = 0;
  RunState status = RunState::None;
  float ratio = 0.0f;
  bool flag1 = false;
  bool flag2 = false;
  bool flag3 = false;
  bool flag4 = false;
};

}  // namespace game
