#pragma once
// Family 21's requests about past battles, the hub's timed effect and the
// daily reward: the friend battle list's states, a message to an opponent,
// a battle log entry, and a unit payment nothing in the client sends.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/PlayerBattleData.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

// 210022: claims the daily reward; the seconds left (required, a text) and
// the wallet (numbers or texts, each optional).
class DailyRewardClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210022;
  explicit DailyRewardClaimRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t secondsLeft = 0;
  int32_t wallet1 = 0;
  int32_t wallet2 = 0;
  int32_t wallet3 = 0;
  int32_t walletPremium = 0;
  // Which of the four amounts the reply carried (resource 1, 2, 3, premium):
  // a missing one leaves the wallet as it is.
  std::array<bool, 4> walletReturned{};
};

}  // namespace game
