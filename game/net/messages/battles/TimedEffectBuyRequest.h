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

// 210013: buys the hub's timed effect; the end time (Unix seconds, 64-bit
// so it passes 2038), then the wallet texts, each required.
class TimedEffectBuyRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 210013;
  explicit TimedEffectBuyRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t effectId = 0;
  int64_t effectEndTime = 0;
};

}  // namespace game
