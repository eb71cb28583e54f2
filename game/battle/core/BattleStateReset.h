#pragma once
// Test and benchmark support: every battle singleton back at its start, so
// that one battle leaves nothing for the next in the same process.

#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleServices.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/core/StateScriptParser.h"
#include "game/battle/units/WallGrid.h"
#include "game/core/GraphicsSettings.h"

namespace game {

// The command log's reset takes the replay's hooks with it.
inline void ResetBattleState() {
  BattleEntity::ResetForTesting();
  BattleWorld::ResetForTesting();
  WallGrid::ResetForTesting();
  BattleClock::ResetForTesting();
  BattleRandom::ResetForTesting();
  BattleSettings::ResetForTesting();
  NotifierRegistry::ResetForTesting();
  StateScriptParser::ClearCacheForTesting();
  BattleCommandLog::ResetForTesting();
  BattleServices::ResetForTesting();
  GraphicsSettings::ResetForTesting();
}

}  // namespace game
