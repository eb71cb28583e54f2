#pragma once
// Command 140046: the objects of the base layout chosen by one number; the
// layout commands' reply, without a mode.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/base/BaseLayoutModeRequest.h"

namespace game {

class BaseLayoutByValueRequest : public BaseLayoutModeRequest {
 public:
  static constexpr int32_t kCommand = 140046;
  explicit BaseLayoutByValueRequest(ServerRequestCallbackPtr callback) : BaseLayoutModeRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
};

}  // namespace game
