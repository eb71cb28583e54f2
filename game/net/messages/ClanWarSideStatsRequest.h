#pragma once
// Command 320017: the war statistics of both sides for the war summary.

#include <cstdint>
#include <optional>

#include "game/base/ClanWarModel.h"
#include "game/net/ServerRequest.h"

namespace game {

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
