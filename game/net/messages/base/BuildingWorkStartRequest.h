#pragma once
// Command 140006: starts building work, the construction of a new building
// (mode 1) or the upgrade of a placed one (mode 2). Wallet reply.

#include <cstdint>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class BuildingWorkStartRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 140006;

  explicit BuildingWorkStartRequest(ServerRequestCallbackPtr callback);

  // mode, building id, type id, grid x, grid y (numbers).
  std::optional<JsonData> GetParams() override;

  int32_t typeId = 0;
  int32_t buildingId = 0;
  int32_t gridX = 0;
  int32_t gridY = 0;
  bool isNew = false;  // the building's level is 0
};

}  // namespace game
