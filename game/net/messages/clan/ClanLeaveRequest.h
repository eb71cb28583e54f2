#pragma once
// Command 220002: leaves the player's clan. The reply is not read.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/messages/clan/FixedIdSetRequest.h"

namespace game {

class ClanLeaveRequest : public FixedIdSetRequest {
 public:
  static constexpr int32_t kCommand = 220002;
  explicit ClanLeaveRequest(ServerRequestCallbackPtr callback) : FixedIdSetRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;

  int32_t clanId = 0;
};

}  // namespace game
