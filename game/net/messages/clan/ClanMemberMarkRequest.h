/*
 * Sends the member action's parameters and reads its reply as the base does, with the mark
 * command's number.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/messages/clan/ClanMemberActionRequest.h"
#include "game/net/messages/clan/FixedIdSetRequest.h"

namespace game {

// Command 220013: marks the chosen member.
class ClanMemberMarkRequest : public ClanMemberActionRequest {
 public:
  static constexpr int32_t kCommand = 220013;
  explicit ClanMemberMarkRequest(ServerRequestCallbackPtr callback) : ClanMemberActionRequest(std::move(callback)) {
    // Runs after the base constructor, whose own number 220012 it replaces.
    command = kCommand;
  }
};

}  // namespace game
