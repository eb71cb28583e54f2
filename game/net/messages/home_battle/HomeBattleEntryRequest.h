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

// 280003: opens a run; the server's totals and the gains, all required.
class HomeBattleEntryRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280003;
  explicit HomeBattleEntryRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t resource1Gain = 0;
  int32_t resource1 = 0;
  int32_t resource2Gain = 0;
  int32_t resource2 = 0;
  int32_t counterGain = 0;
  int32_t counterPoints = 0;
  int32_t gain4 = 0;
  int32_t cappedPoints = 0;
};

}  // namespace game
