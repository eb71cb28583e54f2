#include "game/battle/core/BattleStateReset.h"

#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/StateScriptParser.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/PathLineRenderer.h"
#include "game/battle/units/PathRequestManager.h"
#include "game/battle/units/SoundManager.h"
#include "game/battle/units/WallGrid.h"
#include "game/core/GraphicsSettings.h"

namespace game {

void ResetBattleState() {
  // The abilities first, while what they hold on to is still there.
  AbilityRegistry::ResetForTesting();
  BattleEntity::ResetForTesting();
  BattleWorld::ResetForTesting();
  WallGrid::ResetForTesting();
  BattleClock::ResetForTesting();
  BattleRandom::ResetForTesting();
  BattleSettings::ResetForTesting();
  NotifierRegistry::ResetForTesting();
  StateScriptParser::ClearCacheForTesting();
  // Takes the replay's hooks with it.
  BattleCommandLog::ResetForTesting();
  SoundManager::Instance().Clear();
  GraphicsSettings::ResetForTesting();
  ProjectileFactory::ResetForTesting();
  BattleProjectile::ResetForTesting();
  PathRequestManager::ResetForTesting();
  PathLineRenderer::ResetForTesting();
  // After the world: the new registry hands the new world its effects step.
  CombatDataRegistry::ResetForTesting();
}

}  // namespace game
