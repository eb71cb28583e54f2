#pragma once
// Command 320020: whether an opposing participant may be attacked now (1).

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarAttackCheckRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320020;

  explicit ClanWarAttackCheckRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // An object; its result value is optional.
  bool ReadReply(const JsonData* payload) override;

  std::string targetUserId;
  int32_t result = 0;
};

}  // namespace game
