#pragma once
// Command 140009: cancels building work: a new construction (mode 1, the
// building is still at level 0) or an upgrade (mode 2). Wallet reply.

#include <cstdint>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class BuildingWorkCancelRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 140009;

  explicit BuildingWorkCancelRequest(ServerRequestCallbackPtr callback);

  // mode, building id (numbers).
  std::optional<JsonData> GetParams() override;

  int32_t buildingId = 0;
  int32_t buildingLevel = 0;  // the level when the work is cancelled
};

}  // namespace game
