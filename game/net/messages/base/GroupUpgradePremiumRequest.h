#pragma once
// Command 140029: upgrades a group of buildings at once for premium currency.
// Wallet reply.

#include <cstdint>
#include <vector>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class GroupUpgradePremiumRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 140029;

  explicit GroupUpgradePremiumRequest(ServerRequestCallbackPtr callback);

  // building ids (a list of numbers), premium amount (a number).
  std::optional<JsonData> GetParams() override;

  std::vector<int32_t> buildingIds;
  int32_t premiumAmount = 0;
};

}  // namespace game
