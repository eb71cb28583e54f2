#pragma once
// Command 220012 and the three member actions on it (220013 to 220015): the
// player's clan id and the chosen member's user id; the reply echoes the
// user id and a status, both kept as the texts the server sent.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/messages/FixedIdSetRequest.h"

namespace game {

class ClanMemberActionRequest : public FixedIdSetRequest {
 public:
  static constexpr int32_t kCommand = 220012;
  explicit ClanMemberActionRequest(ServerRequestCallbackPtr callback) : FixedIdSetRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t clanId = 0;
  std::string memberId;

  std::optional<std::string> replyMemberId;
  std::optional<std::string> statusText;
};

// Command 220013: marks the chosen member.
class ClanMemberMarkRequest : public ClanMemberActionRequest {
 public:
  static constexpr int32_t kCommand = 220013;
  explicit ClanMemberMarkRequest(ServerRequestCallbackPtr callback) : ClanMemberActionRequest(std::move(callback)) {
    command = kCommand;
  }
};

// Command 220014: updates the chosen member.
class ClanMemberUpdateRequest : public ClanMemberActionRequest {
 public:
  static constexpr int32_t kCommand = 220014;
  explicit ClanMemberUpdateRequest(ServerRequestCallbackPtr callback) : ClanMemberActionRequest(std::move(callback)) {
    command = kCommand;
  }
};

// Command 220015: changes the chosen member.
class ClanMemberChangeRequest : public ClanMemberActionRequest {
 public:
  static constexpr int32_t kCommand = 220015;
  explicit ClanMemberChangeRequest(ServerRequestCallbackPtr callback) : ClanMemberActionRequest(std::move(callback)) {
    command = kCommand;
  }
};

}  // namespace game
