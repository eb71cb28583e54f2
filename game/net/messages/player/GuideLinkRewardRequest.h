#pragma once
// Command 130009: the reward for following the guide window's link. No
// parameters; the reply is the wallet after the reward.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/WalletTextsRequest.h"

namespace game {

class GuideLinkRewardRequest : public WalletTextsRequest {
 public:
  static constexpr int32_t kCommand = 130009;
  explicit GuideLinkRewardRequest(ServerRequestCallbackPtr callback) : WalletTextsRequest(std::move(callback)) {
    command = kCommand;
  }
};

}  // namespace game
