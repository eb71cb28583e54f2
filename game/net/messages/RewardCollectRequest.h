#pragma once
// Command 340006: tells the server that a granted reward was applied, by the
// grant's reference text. The reply is not read.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class RewardCollectRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 340006;

  explicit RewardCollectRequest(ServerRequestCallbackPtr callback);

  // The signed-in user id (read here) and the reward's reference text.
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string rewardId;
};

}  // namespace game
