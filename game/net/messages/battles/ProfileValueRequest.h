#pragma once
// Command 210006: one value for a text of the player's own public profile.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class ProfileValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210006;
  explicit ProfileValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  // An empty text refuses the reply, as a missing payload object does.
  bool ReadReply(const JsonData* payload) override;

  std::string profileText;
  int32_t value = 0;
};

}  // namespace game
