#pragma once
// Command 140016: the remaining times of the map objects whose task runs, read
// as the map object timers are.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/base/KeyValueListRequest.h"

namespace game {

class BuildingTaskTimersRequest : public KeyValueListRequest {
 public:
  static constexpr int32_t kCommand = 140016;
  explicit BuildingTaskTimersRequest(ServerRequestCallbackPtr callback) : KeyValueListRequest(std::move(callback)) {
    command = kCommand;
  }
};

}  // namespace game
