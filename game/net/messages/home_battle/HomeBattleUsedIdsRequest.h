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
#include "game/net/messages/home_battle/HomeBattleWalletRequest.h"

namespace game {

// 280011: the picked-up drop ids of kinds 1, 2 and 4.
class HomeBattleUsedIdsRequest : public HomeBattleWalletRequest {
 public:
  static constexpr int32_t kCommand = 280011;
  explicit HomeBattleUsedIdsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::vector<int32_t> idsKind1;
  std::vector<int32_t> idsKind2;
  std::vector<int32_t> idsKind4;
};

}  // namespace game
