#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <string_view>

#include "game/net/keys/ClanKeys.h"
#include "game/net/messages/clan/ClanStatusRequest.h"
#include "game/net/messages/clan/FixedIdSetRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

// Command 220009: drops the player entry `id`; the reply is not read.
class ClanPlayerEntryDropRequest : public ClanStatusRequest {
 public:
  static constexpr int32_t kCommand = 220009;
  explicit ClanPlayerEntryDropRequest(ServerRequestCallbackPtr callback)
      : ClanStatusRequest(std::move(callback), kCommand, ProtocolKeys::kClanEntryId, StatusRead::None) {}
};

}  // namespace game
