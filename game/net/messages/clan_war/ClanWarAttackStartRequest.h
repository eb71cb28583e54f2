#pragma once
// Command 320013: starts a clan war attack on a participant. The reply reads
// as an opponent search's (the defender's profile, the battle's values and
// the player's wallet) without the opponent's type, variant and value, then
// the stock of the defender's storage buildings.

#include <cstdint>
#include <vector>

#include "game/net/messages/battles/OpponentBaseRequest.h"
#include "game/net/messages/battles/OpponentSearchRequest.h"

namespace game {

class ClanWarAttackStartRequest : public OpponentSearchRequest {
 public:
  static constexpr int32_t kCommand = 320013;

  explicit ClanWarAttackStartRequest(ServerRequestCallbackPtr callback);

  // The defender's user id (targetUserId).
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::vector<BuildingStockRecord> stockRecords;
};

}  // namespace game
