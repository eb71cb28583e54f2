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

// 280004: starts a level; the id lists and rewards are empty (never none)
// when the reply leaves them out.
class HomeBattleStartRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280004;
  explicit HomeBattleStartRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t level = 0;
  int32_t premium = 0;
  std::vector<int32_t> idsKind1;
  std::vector<int32_t> idsKind2;
  std::vector<int32_t> idsKind4;
  std::vector<KindRecord> rewards;
  int32_t battleId = 0;
};

}  // namespace game
