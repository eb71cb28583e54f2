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

// 210010: the friend battle list, two sides of a summary and an entry list
// each. Both sides are required; an entry list that is absent leaves its
// side empty, one that is not a list of objects fails the reply.
class FriendBattleListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210010;
  explicit FriendBattleListRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  BattleRecordSummary summaryA;
  BattleRecordSummary summaryB;
  std::vector<PlayerBattleData> entriesA;
  std::vector<PlayerBattleData> entriesB;
};

}  // namespace game
