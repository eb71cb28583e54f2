#pragma once
// Command 110002: the reference time (Unix seconds) from which the client
// counts the periods of its daily counter reset. No parameters; the value is
// kept as its text.

#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ResetTimeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 110002;

  explicit ResetTimeRequest(ServerRequestCallbackPtr callback);

  bool ReadReply(const JsonData* payload) override;

  std::optional<std::string> resetTime;
};

}  // namespace game
