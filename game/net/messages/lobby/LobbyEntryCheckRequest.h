#pragma once
// Command 410012: whether the lobby's battle may be entered, one result value
// read as that of command 410006. No parameters.

#include <cstdint>

#include "game/net/messages/lobby/LobbyFlagRequest.h"

namespace game {

class LobbyEntryCheckRequest : public LobbyFlagRequest {
 public:
  static constexpr int32_t kCommand = 410012;

  explicit LobbyEntryCheckRequest(ServerRequestCallbackPtr callback) : LobbyFlagRequest(std::move(callback)) {
    command = kCommand;
  }
};

}  // namespace game
