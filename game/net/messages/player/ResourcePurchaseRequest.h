#pragma once
// Command 130004: buys missing resource amounts with premium currency; the
// reply carries the wallet after the purchase. The caller's completion object
// rides in the message (not sent).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class ResourcePurchaseRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 130004;
  explicit ResourcePurchaseRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t amount1 = 0;
  int32_t amount2 = 0;
  int32_t amount3 = 0;
  int32_t fourthAmount = 0;
  int32_t number = 0;
  std::function<void()> onComplete;
};

}  // namespace game
