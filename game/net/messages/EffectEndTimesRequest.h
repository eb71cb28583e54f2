#pragma once
// Command 410014: the end times of the three timed item effects (types 50,
// 51 and 52), written into GameFlowController as they are read. No
// parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class EffectEndTimesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410014;

  explicit EffectEndTimesRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // False for a payload that is none or not an object. Three optional end
  // times, each a 64-bit number or decimal text; an absent one keeps the
  // controller's value.
  bool ReadReply(const JsonData* payload) override;
};

}  // namespace game
