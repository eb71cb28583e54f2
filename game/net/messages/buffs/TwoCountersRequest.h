#pragma once
// Command 360011: two counters of the player, which the completion stores in the player data. No parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class TwoCountersRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360011;

  explicit TwoCountersRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object; both counters are read without a test.
  bool ReadReply(const JsonData* payload) override;

  int32_t counter1 = 0;
  int32_t counter2 = 0;
};

}  // namespace game
