#pragma once
// Command 220027: one clan value of the player, asked by user id (under the
// user-id key).

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class PlayerClanValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220027;
  explicit PlayerClanValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  // Nothing read for a payload that is not an object.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  int32_t value = 0;
};

}  // namespace game
