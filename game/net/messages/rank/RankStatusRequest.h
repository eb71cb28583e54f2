#pragma once
// Command 300001: the player's competitive rank. No parameters; the reply
// holds decimal texts: the display value, the points (required), the points
// last shown to the player, the season's seconds left and two end times.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class RankStatusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 300001;

  explicit RankStatusRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object and when the points are
  // missing; an empty points text reads as 0.
  bool ReadReply(const JsonData* payload) override;

  int32_t displayValue = 0;
  int32_t points = 0;
  int32_t shownPoints = 0;
  float seasonSecondsLeft = 0.0f;
  float rankPeriodEnd = 0.0f;
  float timedPassEnd = 0.0f;
};

}  // namespace game
