#pragma once
// Command 240002: claims the next gift of the timed gift chain. Sends the
// next step (claimed count + 1) as decimal text; the reply gives the wallet,
// a clan amount, the next end time (seconds, kept in milliseconds; one day
// from now when left out), four further amounts and capped points.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ServiceRewardClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 240002;

  explicit ServiceRewardClaimRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t step = 0;

  std::array<std::optional<std::string>, 4> wallet;  // resource 1, 2, 3, premium
  int32_t clanAmount = 0;
  int64_t endTime = 0;
  std::array<int32_t, 4> gains{};
  int32_t cappedPoints = 0;
};

}  // namespace game
