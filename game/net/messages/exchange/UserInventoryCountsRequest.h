#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/exchange/InventoryCountsRequest.h"

namespace game {

// Command 370005: the same reply for another player, named by its id.
class UserInventoryCountsRequest : public InventoryCountsRequest {
 public:
  static constexpr int32_t kCommand = 370005;

  explicit UserInventoryCountsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::string playerId;
};

}  // namespace game
