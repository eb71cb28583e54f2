#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/commanders/CommanderPremiumRequest.h"

namespace game {

// Command 180017: skips a commander's busy time for premium.
class CommanderTimeSkipRequest : public CommanderPremiumRequest {
 public:
  static constexpr int32_t kCommand = 180017;
  explicit CommanderTimeSkipRequest(ServerRequestCallbackPtr callback) : CommanderPremiumRequest(std::move(callback)) {
    command = kCommand;
  }
};

}  // namespace game
