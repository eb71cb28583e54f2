#pragma once
// Command 130002: two integers with a one-element cost list naming the premium
// currency and an amount; the reply carries the wallet.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class PremiumCostRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 130002;
  explicit PremiumCostRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t first = 0;
  int32_t second = 0;
  int32_t amount = 0;
};

}  // namespace game
