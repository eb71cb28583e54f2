#pragma once
// Command 190002: clears one counted entry; the reply carries the wallet.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class EntryClearRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 190002;
  explicit EntryClearRequest(ServerRequestCallbackPtr callback) : WalletReplyRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;

  int32_t entryId = 0;
};

}  // namespace game
