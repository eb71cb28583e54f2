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

// 210023: posts a battle to the battle log.
class BattleLogEntryRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210023;
  explicit BattleLogEntryRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  int64_t clientVersion = 0;
  int64_t battleId = 0;
  std::string playerName1;
  std::string playerName2;
  int32_t kind = 0;
  int32_t logResult = 0;
};

}  // namespace game
