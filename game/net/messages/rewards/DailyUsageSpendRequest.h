#pragma once
// Command 330002: uses one of the daily-limited offers, from the catalogue window behind the wait indicator. No
// parameters; the reply gives the premium amount left.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class DailyUsageSpendRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 330002;

  explicit DailyUsageSpendRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object; the premium is an optional decimal text.
  bool ReadReply(const JsonData* payload) override;

  int32_t premium = 0;
  bool premiumSent = false;  // the reply held the premium amount
};

}  // namespace game
