#pragma once
// The home battle mode's ranking and its premium reward, the premium
// balance, items used during a level and the mode's item selection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

struct RankingEntry {
  int32_t position = 0;
  std::string nickname;
  std::string avatarId;
  std::optional<std::string> profileText;
  int32_t playerLevel = 0;
  int32_t bestLevel = 0;
  int32_t defeated = 0;
  std::string userId;
  int32_t clanId = 0;  // 0 or less: no clan
  std::string clanName;
  std::string clanBadge;
  int32_t rankValue1 = 0;
  int32_t rankPercent = 0;
};

// 280001: the ranking, a list of entries.
class HomeBattleRankingRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280001;
  explicit HomeBattleRankingRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::vector<RankingEntry> entries;
};

}  // namespace game
