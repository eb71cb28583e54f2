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
  // The clan entry answered, the entry's value or 0, and the answer's flag
  // (0 or 1, chosen by the window's button).
  int32_t entryId = 0;
  int32_t entryValue = 0;
  int32_t answerFlag = 0;

  // ---- read from the reply ----
  bool rewardRead = false;  // the reading began: the clan's current reward is this one (also from a refused reply)
  int32_t result = 0;
  // Resources 1 to 3, premium, the capped points, the counter points.
  std::array<int32_t, 6> rewardAmounts{};
  std::vector<LobbyRewardItem> rewardItems;
};

}  // namespace game
