#pragma once
// Command 120005: one integer chosen in a window; the reply carries the
// wallet. The caller records the wallet it held in sentWallet1..4.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class WalletCheckedValueRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 120005;
  explicit WalletCheckedValueRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t value = 0;
};

}  // namespace game
