#pragma once
// Command 310002: claims a rank reward, sending the claim value as decimal
// text. The reply object goes to CategoryTrackModel (claim echo, result,
// premium granted); an object of six switches, when present, sets the
// player data's feature switches.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class RankRewardClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 310002;

  explicit RankRewardClaimRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t claimValue = 0;
};

}  // namespace game
