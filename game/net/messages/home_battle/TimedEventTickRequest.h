#pragma once
// Command 280015: sent by the battle screen when its countdown of the timed event runs out; the reply gives the
// event's next remaining time. No parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class TimedEventTickRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280015;

  explicit TimedEventTickRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object. The remaining seconds (decimal text, read without a test), then
  // the optional capped points (number or decimal text).
  bool ReadReply(const JsonData* payload) override;

  int32_t remainingSeconds = 0;
  int32_t cappedPoints = 0;
  bool cappedPointsSent = false;  // the reply held the capped points
};

}  // namespace game
