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

// 210015: the state of each battle of the friend battle list, by battle id;
// list elements that are not objects are skipped, a battle id twice fails.
class BattleEntryStatesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210015;
  explicit BattleEntryStatesRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::optional<engine::OrderedMap<int64_t, int32_t>> entryStates;
};

}  // namespace game
