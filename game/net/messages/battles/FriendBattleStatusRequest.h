#pragma once
// Command 210014: the friendly-battle counters and a text of 0/1 marks. No
// parameters; every key is optional and every value a text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <array>
#include "game/net/ServerRequest.h"

namespace game {

class FriendBattleStatusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210014;
  explicit FriendBattleStatusRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  // Nothing read for a payload that is not an object; a detail that is not
  // an object is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  std::array<int32_t, 8> counters{};
  std::string marks;
};

}  // namespace game
