#pragma once
// Command 120019: tells the server about a start-up step. No parameters;
// the reply is not read. The caller's completion callback rides in the
// message (it is not sent) and runs when the reply arrives.

#include <cstdint>
#include <functional>

#include "game/net/ServerRequest.h"

namespace game {

class StartupSignalRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120019;

  explicit StartupSignalRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  std::function<void()> storedCallback;
};

}  // namespace game
