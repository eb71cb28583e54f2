#pragma once
// Command 140003: (id, seconds) pairs, read as the map object timers are.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/base/KeyValueListRequest.h"

namespace game {

class TimerPairsRequest : public KeyValueListRequest {
 public:
  static constexpr int32_t kCommand = 140003;
  explicit TimerPairsRequest(ServerRequestCallbackPtr callback) : KeyValueListRequest(std::move(callback)) {
    command = kCommand;
  }
};

}  // namespace game
