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

  // The caller's value, while it is not -1.
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t value = -1;
  int32_t sentPremium = 0;  // set by the caller, not sent
  std::optional<std::string> replyPremium;
};

}  // namespace game
