#pragma once
// Command 410006: one result value of the lobby. No parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class LobbyFlagRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410006;

  explicit LobbyFlagRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // An object (else false) with the optional result, number or text.
  bool ReadReply(const JsonData* payload) override;

  int32_t resultValue = 0;
};

}  // namespace game
