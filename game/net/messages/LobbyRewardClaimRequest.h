#pragma once
// Command 410016: claims a reward of the feature lobby with three integers; on success the reply carries the
// reward, which the reader puts into the clan model as its current reward.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class LobbyRewardClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410016;

  explicit LobbyRewardClaimRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False without a payload. Gives the clan model an empty current reward first; a payload that is not an object
  // is a decoding failure; a non-zero result ends the reading; otherwise six optional amounts and the optional
  // item list fill the model's reward.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t claimA = 0;
  int32_t claimB = 0;
  int32_t claimC = 0;

  // ---- read from the reply ----
  int32_t result = 0;
};

}  // namespace game
