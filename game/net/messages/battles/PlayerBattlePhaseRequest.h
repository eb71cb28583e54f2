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
#include "game/net/messages/BattleResultBlock.h"
#include "game/net/messages/BattleRecords.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

// 210004: one phase of the battle (1, 2 or 3).
class PlayerBattlePhaseRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210004;
  explicit PlayerBattlePhaseRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int64_t battleId = 0;
  std::string opponentUserId;
  int32_t battleKind = 0;
  int64_t relatedBattleId = 0;
  int32_t phase = 0;
  int32_t stars = 0;
  int32_t resultPercent = 0;
  BattleResultBlock result;
  // tally_a4, after the loot: the buildings destroyed since the last report.
  int32_t buildingsDestroyed = 0;
  int32_t flowCounter = 0;
  int32_t phaseCount = 0;
  std::vector<KindTextRecord> kindTexts;
  int64_t battleMillis = 0;
  int32_t destroyedCount = 0;  // sent only when above 0
  std::vector<std::array<int32_t, 4>> placements;
  int64_t clientVersion = 0;

  // ---- read from the reply ----
  int32_t resultStatus = 0;
  int32_t wallet1 = 0;
  int32_t wallet2 = 0;
  int32_t wallet3 = 0;
  int32_t walletPremium = 0;
  int32_t cappedPoints = 0;
  int32_t resultValueA = 0;
  int32_t resultValueB = 0;
  std::optional<std::vector<KindResultRecord>> kindResults;
  std::unique_ptr<PlayerBattleData> battleEntry;
  int32_t entryValue = 0;
  int32_t amountsA1 = 0;
  int32_t amountsA2 = 0;
  int32_t amountsA3 = 0;
  std::optional<IntMap> valuesByCommander;
  int32_t amountsB1 = 0;
  int32_t amountsB2 = 0;
  int32_t amountsB3 = 0;
  int32_t amountsC1 = 0;
  int32_t amountsC2 = 0;
  int32_t amountsC3 = 0;
  int32_t singleValue = 0;
  int32_t groupValue1 = 0;
  std::optional<IntMap> valuesByIdB;
  int32_t groupValue2 = 0;
  int32_t groupValue3 = 0;
  int32_t groupValue4 = 0;
  int32_t groupValue5 = 0;
  int32_t groupValue6 = 0;
  int32_t subValue1 = 0;
  int32_t subValue2 = 0;
  int32_t resultBonus = 0;  // 0 when the reply leaves it out
  // How far the reading got, for what the client takes also from a reply
  // refused part-way: the status, wallet and capped points were read; the
  // result bonus was reached (and is 0 unless it was read).
  bool cappedPointsRead = false;
  bool resultBonusReached = false;
};

}  // namespace game
