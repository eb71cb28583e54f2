#pragma once
// The home battle mode's ranking and its premium reward, the premium
// balance, items used during a level and the mode's item selection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// 280016: the own position, the reward and the period's end (Unix seconds);
// numbers or texts, each optional.
class HomeBattleOwnRankRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280016;
  explicit HomeBattleOwnRankRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t position = 0;
  int32_t rewardPremium = 0;
  int64_t endTime = 0;
};

}  // namespace game
