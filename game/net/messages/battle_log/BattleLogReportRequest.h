#pragma once
// Command 450004: uploads the report of a battle started from the battle log,
// with the clan war report's parameters. It goes out alone and at once, so
// its reader is not reached in play.

#include <cstdint>

#include "game/net/messages/clan_war/ClanWarBattleReportRequest.h"

namespace game {

class BattleLogReportRequest : public ClanWarBattleReportRequest {
 public:
  static constexpr int32_t kCommand = 450004;

  explicit BattleLogReportRequest(ServerRequestCallbackPtr callback);

  // The status, read without a test (a number or a decimal text).
  bool ReadReply(const JsonData* payload) override;

  int32_t status = 0;
};

}  // namespace game
