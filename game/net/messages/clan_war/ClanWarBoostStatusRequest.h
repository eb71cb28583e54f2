#pragma once
// Command 320007: the state of the war reward boost: the two boost counts
// and the reward percent (100 is the unboosted reward).

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarBoostStatusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320007;

  explicit ClanWarBoostStatusRequest(ServerRequestCallbackPtr callback);

  // An object of optional values.
  bool ReadReply(const JsonData* payload) override;

  int32_t boostCount = 0;
  int32_t secondBoostCount = 0;
  int32_t rewardPercent = 0;
};

}  // namespace game
