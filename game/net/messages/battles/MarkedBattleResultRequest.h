#pragma once
// The reports of a battle against another player's base: each of its three
// phases, the result of a battle against a marked player, and the battle
// report the command log sends once the battle has ended.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/PlayerBattleData.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/BattleRecords.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

// 210019: the result of a battle against a marked player; the whole reply
// is its battle entry record.
class MarkedBattleResultRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210019;
  explicit MarkedBattleResultRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int64_t battleId = 0;
  std::string opponentUserId;
  int32_t stars = 0;
  int32_t resultPercent = 0;
  int32_t markedValue = 0;
  IntMap unitsUsed;
  std::vector<int32_t> idListE;
  std::unique_ptr<PlayerBattleData> battleEntry;
};

}  // namespace game
