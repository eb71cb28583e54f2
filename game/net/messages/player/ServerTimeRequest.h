#pragma once
// Command 110001: the server's clock. No parameters; the reply's Unix time in
// seconds is a decimal text (one that does not parse fails the reply).

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ServerTimeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 110001;

  explicit ServerTimeRequest(ServerRequestCallbackPtr callback);

  bool ReadReply(const JsonData* payload) override;

  int32_t serverTime = 0;
};

}  // namespace game
