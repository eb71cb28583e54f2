#pragma once
// Command 150007: the running production timers, asked and read as the
// building timers are.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/base/BuildingTimersRequest.h"

namespace game {

class ProductionTimersRequest : public BuildingTimersRequest {
 public:
  static constexpr int32_t kCommand = 150007;
  explicit ProductionTimersRequest(ServerRequestCallbackPtr callback) : BuildingTimersRequest(std::move(callback)) {
    command = kCommand;
  }
};

}  // namespace game
