#pragma once
// Command 360014: buys a timed boost for premium currency. The reply carries
// the premium amount left, for the wallet.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class TimedBoostBuyRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360014;

  explicit TimedBoostBuyRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // id, value, premium (numbers).
  std::optional<JsonData> GetParams() override;
  // An object (else false) with the required premium, number or text.
  bool ReadReply(const JsonData* payload) override;

  int32_t boostValue = 0;
  int32_t boostId = 0;
  int32_t boostPremium = 0;

  // ---- read from the reply ----
  int32_t replyPremium = 0;
};

}  // namespace game
