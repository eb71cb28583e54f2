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

// 210024: refreshes the friend battle list. The reply is not read.
class FriendBattleRefreshRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210024;
  explicit FriendBattleRefreshRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
