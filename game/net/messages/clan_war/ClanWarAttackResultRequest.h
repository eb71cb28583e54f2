#pragma once
// Command 320014: one phase of a clan war attack (1, 2 or 3) with the
// battle's tallies; the reply gives the player's amounts after the battle,
// the battle entry record and three loot amounts (applied at status 3).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/PlayerBattleData.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/BattleResultBlock.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

class ClanWarAttackResultRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320014;

  explicit ClanWarAttackResultRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // An object whose keys are all optional; the battle entry and the loot
  // block must be objects when present.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int64_t battleId = 0;
  std::string targetUserId;
  int32_t phase = 0;
  int32_t stars = 0;
  int32_t resultPercent = 0;
  // Sent without the pickups.
  BattleResultBlock result;
  int64_t battleMillis = 0;
  int64_t clientVersion = 0;
  int32_t phaseCount = 0;

  // ---- read from the reply ----
  int32_t resultStatus = 0;  // 3: the loot amounts apply
  int32_t wallet1 = 0;
  int32_t wallet2 = 0;
  int32_t wallet3 = 0;
  int32_t walletPremium = 0;
  int32_t cappedPoints = 0;
  std::unique_ptr<PlayerBattleData> battleEntry;
  int32_t lootAmount1 = 0;
  int32_t lootAmount2 = 0;
  int32_t lootAmount3 = 0;
};

}  // namespace game
