#pragma once
// Command 310002: claims a rank reward, sending the claim value as decimal
// text. The reply object carries the claim echo, the result and the premium
// granted for CategoryTrackModel, and optionally an object of six switches
// for the player data's feature switches.

#include <array>
#include <cstdint>
#include <optional>

#include "game/net/ServerRequest.h"

namespace game {

class RankRewardClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 310002;

  explicit RankRewardClaimRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // False for a payload that is not an object. The echo, result and amount
  // are optional decimal texts; the switches object, when present, must be
  // an object holding all six, each a decimal text. What was read before a
  // failure stays.
  bool ReadReply(const JsonData* payload) override;

  int32_t claimValue = 0;

  // ---- read from the reply; none for what it left out ----
  std::optional<int32_t> claimEcho;
  std::optional<int32_t> claimResult;
  std::optional<int32_t> claimAmount;
  bool claimRead = false;  // the three were read
  // Switches 1 to 6, each on when its value is 1.
  std::array<std::optional<bool>, 6> featureSwitches;
};

}  // namespace game
