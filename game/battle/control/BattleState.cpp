#include "game/battle/control/BattleState.h"

namespace game {

BattleState& BattleState::Instance() {
  static BattleState state;
  return state;
}

void BattleState::ResetForTesting() { Instance().FactorTable.clear(); }

}  // namespace game
