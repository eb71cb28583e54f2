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

// 210016: pays units with premium; the unit counts travel as the caller
// built them. The wallet reply of the base.
class UnitPremiumPayRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 210016;
  explicit UnitPremiumPayRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t premiumAmount = 0;
  JsonData unitCounts = JsonObject();
  int64_t paidId = -1;  // sent while not -1
};

}  // namespace game
