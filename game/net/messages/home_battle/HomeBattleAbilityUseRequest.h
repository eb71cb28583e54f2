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

// 280021: an ability was used; the battle id as a JSON number.
class HomeBattleAbilityUseRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280021;
  explicit HomeBattleAbilityUseRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t battleId = 0;
};

}  // namespace game
