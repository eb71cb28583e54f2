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

// Command 220010: the clan `id` with a text and the player's nickname.
class ClanNamedNoteRequest : public ClanStatusRequest {
 public:
  static constexpr int32_t kCommand = 220010;
  explicit ClanNamedNoteRequest(ServerRequestCallbackPtr callback)
      : ClanNamedNoteRequest(std::move(callback), kCommand, StatusRead::Required) {}

  std::string text;

 protected:
  ClanNamedNoteRequest(ServerRequestCallbackPtr callback, int32_t number, StatusRead statusRead)
      : ClanStatusRequest(std::move(callback), number, ProtocolKeys::kClanId, statusRead, true) {}
  void AddParams(ParamWriter& w) override;
};

}  // namespace game
