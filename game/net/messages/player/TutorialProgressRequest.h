#pragma once
// Command 120008: the tutorial step the server saved, one of the player
// data's start-up requests. No parameters; the reply's step is an optional
// decimal text.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class TutorialProgressRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120008;

  explicit TutorialProgressRequest(ServerRequestCallbackPtr callback);

  bool ReadReply(const JsonData* payload) override;

  int32_t step = 0;
};

}  // namespace game
