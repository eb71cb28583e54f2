#pragma once
// The home battle mode's ranking and its premium reward, the premium
// balance, items used during a level and the mode's item selection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/home_battle/HomeBattleWalletRequest.h"

namespace game {

// 280008: an item used on the level.
class HomeBattleLevelItemRequest : public HomeBattleWalletRequest {
 public:
  static constexpr int32_t kCommand = 280008;
  explicit HomeBattleLevelItemRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t level = 0;
};

}  // namespace game
