#pragma once
// Command 190002: one counted entry was removed. Sends the entry id as
// decimal text; the caller records the wallet at sending time (not sent).
// Wallet reply.

#include <cstdint>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class EntryClearRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 190002;

  explicit EntryClearRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  int32_t entryId = 0;
};

}  // namespace game
