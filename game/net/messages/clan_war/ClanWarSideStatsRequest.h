#pragma once
// Command 320017: the war statistics of both sides for the war summary.

#include <cstdint>
#include <optional>

#include "game/net/ServerRequest.h"

namespace game {

// One side's war statistics, as the reply gives them.
struct ClanWarSideStats {
  int32_t warValue = 0;
  int32_t statValue1 = 0;
  int32_t statValue2 = 0;
  int32_t statValue3 = 0;
  int32_t statValue4 = 0;
  int32_t statValue5 = 0;
  int32_t statValue6 = 0;
  int32_t statValue7 = 0;
  int32_t statValue8 = 0;
  int32_t statValue9 = 0;
  int32_t statValue10 = 0;
  int32_t tieBreakValue = 0;
};

class ClanWarSideStatsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320017;

  explicit ClanWarSideStatsRequest(ServerRequestCallbackPtr callback);

  // An object; the statistics dictionaries must be objects when present.
  bool ReadReply(const JsonData* payload) override;

  std::optional<ClanWarSideStats> ownStats;
  std::optional<ClanWarSideStats> opponentStats;
};

}  // namespace game
