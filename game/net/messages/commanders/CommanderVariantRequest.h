#pragma once
// Command 180012: the variant the player chose for a commander; the reply is
// not read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class CommanderVariantRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180012;
  explicit CommanderVariantRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;

  int32_t commanderId = 0;
  int32_t variant = 0;
};

}  // namespace game
