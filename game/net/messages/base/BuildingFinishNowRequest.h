#pragma once
// Command 140007: finishes running building work at once for premium
// currency. Wallet reply.

#include <cstdint>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class BuildingFinishNowRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 140007;

  explicit BuildingFinishNowRequest(ServerRequestCallbackPtr callback);

  // building id, premium amount, further value (numbers).
  std::optional<JsonData> GetParams() override;

  int32_t buildingId = 0;
  int32_t premiumAmount = 0;
  int32_t extraValue = 0;
};

}  // namespace game
