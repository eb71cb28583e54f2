#pragma once
// Command 410007: the report of a lobby battle at each of its three phases
// (1 start, 2 during, 3 end), with what gathered since the previous report.
// The phase-3 reply carries the battle's result: wallet amounts, kind
// results, ids, further values and rewards.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/KindResultRecord.h"

namespace game {

class LobbyBattleReportRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410007;

  explicit LobbyBattleReportRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // The selected stage, phase, outcome, the battle values, the count tables
  // with the commanders' lobby values and the id list, the counters, the kind
  // texts and the elapsed milliseconds; numbers as JSON numbers.
  std::optional<JsonData> GetParams() override;
  // An object (else false); every key optional, numbers as decimal texts.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t stageNumber = 0;  // the lobby's selected stage
  int32_t phase = 0;
  int32_t outcomeFlag = 0;
  int32_t battleValue1 = 0;
  int32_t battleValue2 = 0;
  int32_t battleValue3 = 0;
  engine::OrderedMap<int32_t, int32_t> countTableA;
  std::vector<int32_t> commanderIds;     // the commanders deployed since the last report
  std::vector<int32_t> commanderValues;  // their lobby values, as sent
  engine::OrderedMap<int32_t, int32_t> countTableB;
  std::vector<int32_t> otherIds;
  int32_t battleCounter1 = 0;
  int32_t battleCounter2 = 0;
  int32_t battleCounter3 = 0;
  int32_t battleCounter4 = 0;
  std::vector<KindTextRecord> kindTexts;  // phase 3 only
  int64_t battleMillis = 0;

  // ---- read from the reply ----
  int32_t resultStatus = 0;
  int32_t wallet1 = 0;
  int32_t wallet2 = 0;
  int32_t wallet3 = 0;
  int32_t walletPremium = 0;
  std::optional<std::vector<KindResultRecord>> kindResults;
  std::optional<std::vector<int32_t>> resultIds;
  int32_t resultValue1 = 0;
  int32_t resultValue2 = 0;
  int32_t resultValue3 = 0;
  int32_t extraAmount1 = 0;
  int32_t extraAmount2 = 0;
  int32_t extraAmount3 = 0;
  int32_t rewardValue1 = 0;  // rewards of resources 1 to 3, then three more
  int32_t rewardValue2 = 0;
  int32_t rewardValue3 = 0;
  int32_t rewardValue4 = 0;
  int32_t rewardValue5 = 0;
  int32_t rewardValue6 = 0;
};

}  // namespace game
