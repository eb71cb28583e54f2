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

// 280006 and 280007: an item used on a battle entity.
class HomeBattleItemUseRequest : public HomeBattleWalletRequest {
 public:
  static constexpr int32_t kCommand = 280006;
  explicit HomeBattleItemUseRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t level = 0;
  int32_t targetId = 0;

 protected:
  HomeBattleItemUseRequest(ServerRequestCallbackPtr callback, int32_t commandNumber);
};

}  // namespace game
