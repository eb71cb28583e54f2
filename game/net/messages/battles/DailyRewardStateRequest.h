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
#include "game/net/messages/RunState.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

// 210021: the daily reward's state and the daily usage, all required.
class DailyRewardStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210021;
  explicit DailyRewardStateRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t secondsLeft = 0;
  int32_t rewardValue = 0;
  RunState rewardState = RunState::None;
  int32_t usedCount = 0;
  int32_t usageLimit = 0;
};

}  // namespace game
