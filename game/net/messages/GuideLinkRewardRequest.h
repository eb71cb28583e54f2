#pragma once
// Command 130009: the reward for following the guide window's link. No
// parameters; the reply holds the four wallet amounts, all required, as texts
// the completion parses.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class GuideLinkRewardRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 130009;
  explicit GuideLinkRewardRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::optional<std::string> replyWallet1;
  std::optional<std::string> replyWallet2;
  std::optional<std::string> replyWallet3;
  std::optional<std::string> replyWallet4;
};

}  // namespace game
