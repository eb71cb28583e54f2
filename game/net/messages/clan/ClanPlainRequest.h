#pragma once
// Command 220025: a bare clan command; no parameters, the reply is not read.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanPlainRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220025;
  explicit ClanPlainRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
};

}  // namespace game
