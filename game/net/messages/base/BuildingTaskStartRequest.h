#pragma once
// Command 140015: a building (an obstacle being cleared) goes into state 5,
// its timer starting now. Sends the building id; wallet reply.

#include <cstdint>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class BuildingTaskStartRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 140015;

  explicit BuildingTaskStartRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  int32_t buildingId = 0;
};

}  // namespace game
