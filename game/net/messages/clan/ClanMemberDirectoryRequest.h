#pragma once
// Command 220029: the short entries of the clan's members, for the clan
// model's member table (the player's own entry left out). No parameters;
// the sender's text rides in the message for the completion.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class ClanMemberDirectoryRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220029;
  explicit ClanMemberDirectoryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  // False without a payload; a payload that is not an object, a missing
  // result, number or member list, and a member listed twice are decoding
  // failures.
  bool ReadReply(const JsonData* payload) override;

  std::string text;
  // The signed-in player, whose own entry is left out; set by the caller.
  std::string ownUserId;
  int32_t result = 0;

  // ---- read from the reply, also from one refused part-way ----
  // Set: the member table starts afresh under this number.
  std::optional<int32_t> directoryNumber;
  // Each member's id and its joined texts, in reply order.
  std::vector<std::pair<std::string, std::string>> members;
};

}  // namespace game
