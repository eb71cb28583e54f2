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

// 210011: the battle report, sent alone at once; the reply is not read.
class BattleReportRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210011;
  explicit BattleReportRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int64_t clientVersion = 0;
  int64_t battleId = 0;
  std::string reportText;
};

}  // namespace game
