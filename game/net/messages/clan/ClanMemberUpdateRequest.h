/*
 * Differs from the member action in the command number alone; parameters and reply reading are
 * inherited.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/messages/clan/ClanMemberActionRequest.h"
#include "game/net/messages/clan/FixedIdSetRequest.h"

namespace game {

// Command 220014: updates the chosen member.
class ClanMemberUpdateRequest : public ClanMemberActionRequest {
 public:
  static constexpr int32_t kCommand = 220014;
  explicit ClanMemberUpdateRequest(ServerRequestCallbackPtr callback) : ClanMemberActionRequest(std::move(callback)) {
    // The base constructor stores 220012 first, so the number has to be set again here.
    command = kCommand;
  }
};

}  // namespace game
