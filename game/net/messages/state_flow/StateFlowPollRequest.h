#pragma once
// Command 230003: tells the server the visitor was dismissed. No parameters;
// the reply gives a result (1: accepted), the next visit time and an
// optional object of six amounts (the wallet's four, capped and counter
// points).

#include <array>
#include <cstdint>
#include <optional>

#include "game/net/ServerRequest.h"

namespace game {

class StateFlowPollRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 230003;

  explicit StateFlowPollRequest(ServerRequestCallbackPtr callback);

  // A payload that is not an object reads as nothing (true); every key is
  // optional, and so is the amounts object (anything but an object: none).
  bool ReadReply(const JsonData* payload) override;

  int32_t result = 0;
  int32_t value = 0;  // the next visit time, server seconds
  // resource 1, 2, 3, capped points, counter points, premium; none when left out.
  std::array<std::optional<int32_t>, 6> amounts;
};

}  // namespace game
