#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <string_view>

#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/clan/ClanStatusRequest.h"
#include "game/net/messages/clan/FixedIdSetRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

// Command 220007: the clan `id` with the player's nickname; the reply is not read.
class ClanNicknameRequest : public ClanStatusRequest {
 public:
  static constexpr int32_t kCommand = 220007;
  explicit ClanNicknameRequest(ServerRequestCallbackPtr callback)
      : ClanStatusRequest(std::move(callback), kCommand, ProtocolKeys::kClanId, StatusRead::None, true) {}
};

}  // namespace game
