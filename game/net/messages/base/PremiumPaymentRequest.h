#pragma once
// Command 140035: pays an item of the production window with premium
// currency (mode 1 or 2, one per button); the reply is the wallet after it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/WalletTextsRequest.h"

namespace game {

class PremiumPaymentRequest : public WalletTextsRequest {
 public:
  static constexpr int32_t kCommand = 140035;
  explicit PremiumPaymentRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t itemId = 0;
  int32_t premium = 0;
  int32_t mode = 1;
};

}  // namespace game
