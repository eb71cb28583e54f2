#include "game/battle/control/BattleInputController.h"

namespace game {

void BattleInputController::HandleBattleTap() {}

void BattleInputController::HandleItemTap() {}

}  // namespace game
