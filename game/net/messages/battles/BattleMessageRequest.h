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

// 210017: a message to the opponent of a battle. The reply is not read.
class BattleMessageRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210017;
  explicit BattleMessageRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::string opponentUserId;
  int64_t battleId = 0;
  std::string messageText;
};

}  // namespace game
