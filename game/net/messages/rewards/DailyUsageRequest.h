#pragma once
// Command 330001: the counters of the daily-limited offers, asked by the daily usage model until it has them. No
// parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class DailyUsageRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 330001;

  explicit DailyUsageRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object; the three keys are optional decimal texts.
  bool ReadReply(const JsonData* payload) override;

  int32_t limit = 0;
  int32_t remaining = 0;  // the limit less the number used, not below 0
  int32_t thirdCounter = 0;
};

}  // namespace game
