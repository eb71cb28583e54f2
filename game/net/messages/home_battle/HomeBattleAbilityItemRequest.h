#pragma once
// The home battle mode's ranking and its premium reward, the premium
// balance, items used during a level and the mode's item selection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/home_battle/HomeBattleItemUseRequest.h"

namespace game {

class HomeBattleAbilityItemRequest : public HomeBattleItemUseRequest {
 public:
  static constexpr int32_t kCommand = 280007;
  explicit HomeBattleAbilityItemRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
