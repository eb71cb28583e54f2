#pragma once
// Command 120014: one number of the player. No parameters; `flag` rides in
// the message for the callback, which hands it on to the HUD.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class BoardValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120014;
  explicit BoardValueRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t flag = 0;  // set by the sender, not sent
  int32_t boardValue = 0;
};

}  // namespace game
