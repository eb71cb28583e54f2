#pragma once
// Command 130007: buys counter points with premium currency. The reply gives
// the counter points after the purchase and the four wallet amounts, all four
// required here (unlike the wallet base's reply, where the third may be
// missing).

#include <cstdint>
#include <string>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class CounterPointsPurchaseRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 130007;

  explicit CounterPointsPurchaseRequest(ServerRequestCallbackPtr callback);

  // The store entry's identifier (a text).
  std::optional<JsonData> GetParams() override;
  // Counter points (optional, decimal text), then wallet amounts 1 to 4.
  bool ReadReply(const JsonData* payload) override;

  std::string offerId;
  int32_t counterPoints = 0;
};

}  // namespace game
