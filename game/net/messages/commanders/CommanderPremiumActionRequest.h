/*
 * Sets up the shared premium request for a reply that leads with a value of its own. The
 * constructor switches on readsValue_, which makes the inherited ReadReply require that value
 * before the premium.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/commanders/CommanderPremiumRequest.h"

namespace game {

// Command 180016: spends premium on a commander.
class CommanderPremiumActionRequest : public CommanderPremiumRequest {
 public:
  static constexpr int32_t kCommand = 180016;
  explicit CommanderPremiumActionRequest(ServerRequestCallbackPtr callback)
      : CommanderPremiumRequest(std::move(callback)) {
    command = kCommand;
    readsValue_ = true;
  }
  // Stays 0 until a reply has been read.
  int32_t value() const { return value_; }
};

}  // namespace game
