#include "game/battle/core/BattleStateReset.h"

#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/Battle.h"
#include "game/core/GraphicsSettings.h"

namespace game {

void ResetBattleState() {
  // The abilities first, while what they hold on to is still there.
  AbilityRegistry::ResetToStart();
  Battle::Restart();
  GraphicsSettings::ResetToStart();
}

}  // namespace game
