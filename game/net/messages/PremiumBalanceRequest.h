#pragma once
// Command 130006: the server's premium balance. No parameters; the premium
// amount the client held when it built the message stays on the message for
// the reply handler to compare.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class PremiumBalanceRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 130006;

  explicit PremiumBalanceRequest(ServerRequestCallbackPtr callback);

  bool ReadReply(const JsonData* payload) override;

  int32_t sentPremium = 0;  // set by the caller, not sent
  std::optional<std::string> replyPremium;
};

}  // namespace game
