#pragma once
// Command 320016: the member statistics of one side of the war (1 the
// player's clan, 2 the opposing clan): its ranking, and values written into
// the clan war model's own participant entries as they are read.

#include <cstdint>

#include "game/base/ClanWarModel.h"
#include "game/net/ServerRequest.h"

namespace game {

class ClanWarMemberStatsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320016;

  explicit ClanWarMemberStatsRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // A payload that is no object is taken without reading (none is refused).
  // Members the war has no participant for are passed over.
  bool ReadReply(const JsonData* payload) override;

  int32_t kind = 1;
  ClanWarMemberStats stats;
};

}  // namespace game
