#pragma once
// Command 220012 and the three member actions on it (220013 to 220015): the
// player's clan id and the chosen member's user id; the reply echoes the
// user id and a status, both kept as the texts the server sent.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/messages/clan/FixedIdSetRequest.h"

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

}  // namespace game
