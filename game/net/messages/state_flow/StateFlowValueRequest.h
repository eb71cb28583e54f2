#pragma once
// Command 230004: one value of the state flow, which the reply handler keeps
// in the client settings. No parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class StateFlowValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 230004;

  explicit StateFlowValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // False for a payload that is none or not an object; the optional value
  // must be a decimal text.
  bool ReadReply(const JsonData* payload) override;

  int32_t value = 0;
};

}  // namespace game
