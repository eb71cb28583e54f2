/*
 * Binds the shared clan status request to the join command: the constructor passes on the command
 * number, the key the id is sent under and the rule that the reply's status is required.
 */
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

// Command 220005: joins the clan of `id`.
class ClanJoinRequest : public ClanStatusRequest {
 public:
  static constexpr int32_t kCommand = 220005;
  explicit ClanJoinRequest(ServerRequestCallbackPtr callback)
      : ClanStatusRequest(std::move(callback), kCommand, ProtocolKeys::kClanId, StatusRead::Required) {}
};

}  // namespace game
