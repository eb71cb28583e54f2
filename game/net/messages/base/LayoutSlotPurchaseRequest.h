#pragma once
// Command 140032: buys a numbered base-layout slot for premium currency; the
// reply is the premium amount alone (this reader replaces the wallet reply's).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class LayoutSlotPurchaseRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 140032;
  explicit LayoutSlotPurchaseRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t layoutNumber = 0;
  int32_t price = 0;
  int32_t premium = 0;
};

}  // namespace game
