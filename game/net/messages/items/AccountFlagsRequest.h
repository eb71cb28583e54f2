#pragma once
// Command 340007: reports two account flags after the account web service
// answered. The reply is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class AccountFlagsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 340007;

  explicit AccountFlagsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // The two flags, as JSON true or false.
  std::optional<JsonData> GetParams() override;

  bool accountFlag1 = false;
  bool accountFlag2 = false;
};

}  // namespace game
