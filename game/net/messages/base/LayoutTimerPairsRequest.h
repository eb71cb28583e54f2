#pragma once
// Command 140014: (object id, seconds) pairs of the base layout's objects,
// for the own public profile's user id.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/base/KeyValueListRequest.h"

namespace game {

class LayoutTimerPairsRequest : public KeyValueListRequest {
 public:
  static constexpr int32_t kCommand = 140014;
  explicit LayoutTimerPairsRequest(ServerRequestCallbackPtr callback) : KeyValueListRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;

  std::string userId;
};

}  // namespace game
