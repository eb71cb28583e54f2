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

// Command 220008: answers the player entry `id` of the entry list.
class ClanPlayerEntryAnswerRequest : public ClanStatusRequest {
 public:
  static constexpr int32_t kCommand = 220008;
  explicit ClanPlayerEntryAnswerRequest(ServerRequestCallbackPtr callback)
      : ClanStatusRequest(std::move(callback), kCommand, ProtocolKeys::kClanEntryId, StatusRead::Required) {}
};

}  // namespace game
