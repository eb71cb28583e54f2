#pragma once
// The run of the home battle mode (a battle on the player's own base, fought
// level by level in waves): its state at start-up, opening a run, starting
// and ending a level, picked-up drops, ability use and the price of a run
// without attempts left. Fields the reply does not fill keep 0 (or none).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/BattleRecords.h"

namespace game {

// 280002: the attempts, levels and the last refill (Unix seconds).
class HomeBattleStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280002;
  explicit HomeBattleStateRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t attemptsLeft = 0;
  int32_t bestLevel = 0;
  int32_t startLevel = 0;
  int32_t extraValue = 0;
  int64_t refillTime = 0;
};

}  // namespace game
