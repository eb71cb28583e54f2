#pragma once
// The home battle mode's ranking and its premium reward, the premium
// balance, items used during a level and the mode's item selection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/home_battle/StageRankingEntry.h"

namespace game {

// 280001: the ranking, a list of entries.
class HomeBattleRankingRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280001;
  explicit HomeBattleRankingRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::vector<StageRankingEntry> entries;
};

}  // namespace game
