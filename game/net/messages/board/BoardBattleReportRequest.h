#pragma once
// Command 430005: reports a board battle in each of its three phases: the
// entry, whether it took full marks, the condition it met, the phase and the
// battle's counts and ids. The reply carries the player's new amounts.

#include <cstdint>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

class BoardBattleReportRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430005;

  explicit BoardBattleReportRequest(ServerRequestCallbackPtr callback);

  // The counts go out as an object keyed by the ids' decimal texts.
  std::optional<JsonData> GetParams() override;
  // A payload that is no object is taken without reading. The amounts must
  // be decimal texts.
  bool ReadReply(const JsonData* payload) override;

  int32_t status = 0;
  // ---- set by the caller ----
  int32_t entryId = 0;
  int32_t fullMarks = 0;
  int32_t conditionCode = 0;
  int32_t phase = 0;
  engine::OrderedMap<int32_t, int32_t> battleCounts;
  std::vector<int32_t> battleIds;
  // ---- read from the reply ----
  int32_t amount1 = 0;
  int32_t amount2 = 0;
  int32_t amount3 = 0;
  int32_t amount4 = 0;
  int32_t commanderValue = 0;
};

}  // namespace game
