#pragma once
// Command 150006: the production payment for items whose row is not of kind 3;
// otherwise command 140035's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/base/PremiumPaymentRequest.h"

namespace game {

class ProductionPremiumPaymentRequest : public PremiumPaymentRequest {
 public:
  static constexpr int32_t kCommand = 150006;
  explicit ProductionPremiumPaymentRequest(ServerRequestCallbackPtr callback) : PremiumPaymentRequest(std::move(callback)) {
    command = kCommand;
  }
};

}  // namespace game
