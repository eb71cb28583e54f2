#pragma once
// Command 420002: tells the server that the player opened an inbox entry.
// Sends the entry's id; the reply is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class InboxMarkRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 420002;

  explicit InboxMarkRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  std::optional<JsonData> GetParams() override;

  int32_t inboxEntryId = 0;
};

}  // namespace game
