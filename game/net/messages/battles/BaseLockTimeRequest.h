#pragma once
// Command 210001: how long the player must still wait before the own base may
// be entered (0 or less: no wait). No parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BaseLockTimeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210001;

  explicit BaseLockTimeRequest(ServerRequestCallbackPtr callback);

  // The wait in seconds (required decimal text).
  bool ReadReply(const JsonData* payload) override;

  int32_t waitSeconds = 0;
};

}  // namespace game
