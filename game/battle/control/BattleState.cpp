#include "game/battle/control/BattleState.h"

#include "game/api/ServerApi.h"

namespace game {

void BattleState::RequestDailyReset() { ServerApi::RequestExtraBattlePrice(); }

}  // namespace game
