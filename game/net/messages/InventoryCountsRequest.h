#pragma once
// Command 370004: the player's own bonus sources. No parameters; the reply
// holds up to three source lists, each a list of objects: the source id, a
// second value and its effect list (each effect an effect type and a value,
// all decimal texts). The reader resolves every effect's bonus group from
// the effect type table as it reads.

#include <cstdint>

#include "game/models/InventoryCounts.h"
#include "game/net/ServerRequest.h"

namespace game {

class InventoryCountsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370004;

  explicit InventoryCountsRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object and at the first source or
  // effect that cannot be read; a list key that is missing leaves that list
  // none, an effect list that is missing leaves the source without effects.
  bool ReadReply(const JsonData* payload) override;

  BonusSourceRecord record;
};

// Command 370005: the same reply for another player, named by its id.
class UserInventoryCountsRequest : public InventoryCountsRequest {
 public:
  static constexpr int32_t kCommand = 370005;

  explicit UserInventoryCountsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::string playerId;
};

}  // namespace game
