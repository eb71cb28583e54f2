#pragma once
// Command 410017: one switch of the client, fetched at start-up. The reply's
// status text is kept as it came; the caller turns "1" into the switch on.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClientSwitchRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410017;

  explicit ClientSwitchRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // A payload that is none or not an object reads as nothing (true). The
  // status is required and must be a text.
  bool ReadReply(const JsonData* payload) override;

  std::optional<std::string> switchText;  // none until read
};

}  // namespace game
