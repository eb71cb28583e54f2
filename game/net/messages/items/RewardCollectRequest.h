#pragma once
// Command 340006: tells the server that a reward was collected (the reward
// item has already added it locally). The reply is not read.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class RewardCollectRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 340006;

  explicit RewardCollectRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // The user id, the reward id.
  std::optional<JsonData> GetParams() override;

  std::string userId;
  std::string rewardId;
};

}  // namespace game
