#pragma once
// Command 410016: claims a reward of the feature lobby with three integers; on success the reply carries the
// reward, for the clan model's current reward.

#include <array>
#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// An item of the reward and its amount.
struct LobbyRewardItem {
  int32_t itemId = 0;
  int32_t amount = 0;
};

class LobbyRewardClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410016;

  explicit LobbyRewardClaimRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False without a payload; a payload that is not an object is a decoding failure; a non-zero result ends the
  // reading (the reward stays empty); otherwise six optional amounts and the optional item list are the reward,
  // which stays empty unless it read whole.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t claimA = 0;
  int32_t claimB = 0;
  int32_t claimC = 0;

  // ---- read from the reply ----
  bool rewardRead = false;  // the reading began: the clan's current reward is this one (also from a refused reply)
  int32_t result = 0;
  // Resources 1 to 3, premium, the capped points, the counter points.
  std::array<int32_t, 6> rewardAmounts{};
  std::vector<LobbyRewardItem> rewardItems;
};

}  // namespace game
