#pragma once
// Command 130005: trades an amount at a fixed rate; the reply carries the
// wallet. Both numbers sit in the base's first two integers, which other
// wallet commands use for the wallet they saw.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class ResourceTradeRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 130005;
  static constexpr int32_t kMaxAmount = 1000000;
  static constexpr int32_t kRate = 1000;
  explicit ResourceTradeRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  // Caps the amount and sets the fixed rate, as the sender does.
  void SetAmount(int32_t amount);
};

}  // namespace game
