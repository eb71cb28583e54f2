#pragma once
// Command 290002: claims the timed reward. No parameters; the reply gives the premium amount and the capped
// points after the claim.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class TimedRewardClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 290002;

  explicit TimedRewardClaimRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object; both keys are decimal texts read without a test.
  bool ReadReply(const JsonData* payload) override;

  int32_t premium = 0;
  int32_t cappedPoints = 0;
};

}  // namespace game
