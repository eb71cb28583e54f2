#pragma once
// Command 431002: a paid action on the confirmation requests. No parameters and no reply; the sender keeps the
// premium cost (the confirmation model's first counter) in the message for the completion.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ConfirmationPaidRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 431002;

  explicit ConfirmationPaidRequest(ServerRequestCallbackPtr callback);

  int32_t premiumCost = 0;  // not sent
};

}  // namespace game
