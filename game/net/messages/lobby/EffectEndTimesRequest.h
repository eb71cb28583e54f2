#pragma once
// Command 410014: the end times of the three timed item effects (types 50,
// 51 and 52). No parameters.

#include <cstdint>
#include <optional>

#include "game/net/ServerRequest.h"

namespace game {

class EffectEndTimesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410014;

  explicit EffectEndTimesRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // False for a payload that is none or not an object. Three optional end
  // times, each a 64-bit number or decimal text; one the reply leaves out
  // stays none, and the game flow keeps its own value for it.
  bool ReadReply(const JsonData* payload) override;

  std::optional<int64_t> effectEnd1;
  std::optional<int64_t> effectEnd2;
  std::optional<int64_t> effectEnd3;
};

}  // namespace game
