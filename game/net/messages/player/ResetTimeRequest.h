#pragma once
// Command 110002: the reference time (Unix seconds) from which the client
// counts the periods of its daily counter reset. No parameters; the value is
// a decimal text (one that does not parse fails the reply).

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ResetTimeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 110002;

  explicit ResetTimeRequest(ServerRequestCallbackPtr callback);

  bool ReadReply(const JsonData* payload) override;

  int64_t resetTime = 0;  // seconds; 64-bit so it passes 2038
};

}  // namespace game
