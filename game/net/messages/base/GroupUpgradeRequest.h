#pragma once
// Command 140020: upgrades a group of buildings together. Its parameter entry
// is the list of building ids itself, not an object. Wallet reply.

#include <cstdint>
#include <vector>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class GroupUpgradeRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 140020;

  explicit GroupUpgradeRequest(ServerRequestCallbackPtr callback);

  // [building id, ...] (numbers).
  std::optional<JsonData> GetParams() override;

  std::vector<int32_t> buildingIds;
};

}  // namespace game
