#pragma once
// Command 140022: upgrades a building at once for premium currency. Wallet
// reply.

#include <cstdint>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class BuildingInstantUpgradeRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 140022;

  explicit BuildingInstantUpgradeRequest(ServerRequestCallbackPtr callback);

  // building id, premium amount (numbers).
  std::optional<JsonData> GetParams() override;

  int32_t buildingId = 0;
  int32_t premiumAmount = 0;
};

}  // namespace game
