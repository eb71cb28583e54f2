#pragma once
// Command 320015: uploads a clan war battle's command record as its report.
// Sent at once in a batch of its own, without a callback.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarBattleReportRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320015;

  explicit ClanWarBattleReportRequest(ServerRequestCallbackPtr callback);

  // client version and battle id as decimal texts, then the report text.
  std::optional<JsonData> GetParams() override;

  int64_t clientVersion = 0;
  int64_t battleId = 0;
  std::string reportText;
};

}  // namespace game
