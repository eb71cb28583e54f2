#pragma once
// Command 320021: claims the war's rewards; the reply gives the player's
// amounts after the claim.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarRewardClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320021;

  explicit ClanWarRewardClaimRequest(ServerRequestCallbackPtr callback);

  // An object of optional values.
  bool ReadReply(const JsonData* payload) override;

  int32_t walletAmount1 = 0;
  int32_t walletAmount2 = 0;
  int32_t walletAmount3 = 0;
  int32_t premiumAmount = 0;
  int32_t counterPoints = 0;
  int32_t cappedPoints = 0;
};

}  // namespace game
