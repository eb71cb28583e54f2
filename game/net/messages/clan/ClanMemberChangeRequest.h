/*
 * Reuses the member action's parameters and reply reading under a command number of its own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/messages/clan/ClanMemberActionRequest.h"
#include "game/net/messages/clan/FixedIdSetRequest.h"

namespace game {

// Command 220015: changes the chosen member.
class ClanMemberChangeRequest : public ClanMemberActionRequest {
 public:
  static constexpr int32_t kCommand = 220015;
  explicit ClanMemberChangeRequest(ServerRequestCallbackPtr callback) : ClanMemberActionRequest(std::move(callback)) {
    // The base constructor has already set 220012; this assignment runs after it and replaces it.
    command = kCommand;
  }
};

}  // namespace game
