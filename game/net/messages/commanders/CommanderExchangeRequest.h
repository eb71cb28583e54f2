#pragma once
// Commander roster commands of family 18: adding a commander, paid actions
// and updates, slot values, skill-use points after a battle, rewards, flags,
// exchanges and payments, and record values. Values a reply leaves out stay
// 0 (false).

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

// 180018: an exchange; the premium amount and capped points, each optional.
class CommanderExchangeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180018;
  explicit CommanderExchangeRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t value1 = 0;
  int32_t kind = 0;
  int32_t cappedPoints2 = 0;
  int32_t replyWallet4Value = 0;
  // Whether the reply carried each: a missing one leaves the player's as it is.
  bool premiumReturned = false;
  bool cappedPointsReturned = false;
};

}  // namespace game
