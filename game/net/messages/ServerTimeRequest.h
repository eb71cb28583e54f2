#pragma once
// Command 110001: the server's clock. No parameters; the reply's Unix time in
// seconds is kept as its text for the reply handler to parse.

#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ServerTimeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 110001;

  explicit ServerTimeRequest(ServerRequestCallbackPtr callback);

  bool ReadReply(const JsonData* payload) override;

  std::optional<std::string> serverTime;
};

}  // namespace game
