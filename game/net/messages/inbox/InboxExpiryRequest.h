#pragma once
// Command 420007: tells the server that the inbox list just read held an expired entry. No parameters; the reply
// is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class InboxExpiryRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 420007;

  explicit InboxExpiryRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
