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

// 180020: paid with counter points (kind 1) or premium (kind 2).
class CommanderCounterPaymentRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180020;
  explicit CommanderCounterPaymentRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t kind = 0;
  int32_t counterPoints = 0;
  int32_t replyWallet4Value = 0;
  // Whether the reply carried each of the two (a value left out stays 0).
  bool counterPointsSent = false;
  bool premiumSent = false;
};

}  // namespace game
