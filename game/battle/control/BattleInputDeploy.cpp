#include "game/battle/control/BattleInputController.h"

namespace game {

bool BattleInputController::HandlePickupTap() { return false; }

void BattleInputController::HandleDeployTouch() {}

}  // namespace game
