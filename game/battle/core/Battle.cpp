#include "game/battle/core/Battle.h"

#include <new>

#include "game/battle/abilities/AbilityMarker.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleItemRegistry.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleViewEvents.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/StateScript.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderLevelTableRegistry.h"
#include "game/battle/units/MapLoader.h"
#include "game/battle/units/PathLineRenderer.h"
#include "game/battle/units/PathRequestManager.h"
#include "game/battle/units/SoundManager.h"
#include "game/battle/units/WallGrid.h"

namespace game {

namespace {

// Destroys the thread's battle when the thread ends.
thread_local std::unique_ptr<Battle> t_owner;

}  // namespace

Battle::Battle() {
  // Current while it is made, should a member's constructor ask for another.
  current_ = this;
  BattleClock::counted_ = &clock_;
  viewEvents_ = std::make_unique<BattleViewEvents>();
  Make();
}

// Only when the thread ends: its runtime, and with it every object the
// battle reached, is gone by then, and so may be the thread's other values.
Battle::~Battle() {
  if (current_ == this) current_ = nullptr;
  if (BattleClock::counted_ == &clock_) BattleClock::counted_ = nullptr;
}

Battle& Battle::MakeCurrent() {
  if (current_ == nullptr) t_owner.reset(new Battle());
  return *current_;
}

void Battle::Restart() {
  Battle& battle = Current();
  // The simulation stops while the old battle's entities are still listed:
  // stopping wakes those resting out of the group step and those whose frame
  // step slept, so an entity that outlives the reset steps itself per frame
  // as any entity outside a running simulation does.
  BattleEntity::simulationRunning = false;
  battle.Destroy();
  battle.Make();
  // Not on the first use: the tables may have set the settings by then.
  BattleSettings::ResetToStart();
  BattleProjectile::ResetToStart();
  AbilityMarker::marker.Reset();
  CombatDataRegistry::unitScreenMode = false;
}

template <class T>
void Battle::Remake(std::unique_ptr<T>& member) {
  if (!member) {
    member.reset(new T());
    return;
  }
  // In place: whoever kept the address finds the new one there.
  T* place = member.get();
  place->~T();
  ::new (static_cast<void*>(place)) T();
}

void Battle::Make() {
  // The order of the reset that came before: each lets go of what the next
  // ones hold.
  Remake(abilities_);
  entities_.clear();
  entityGroups_.clear();
  entityGroupCounts_.clear();
  ++entityListEdits_;
  Remake(world_);
  Remake(wallGrid_);
  clock_ = {};
  random_ = {};
  Remake(notifiers_);
  scripts_.clear();
  Remake(commandLog_);
  Remake(replay_);
  Remake(sounds_);
  Remake(projectiles_);
  Remake(pathRequests_);
  Remake(pathLines_);
  Remake(combatData_);
  // A new battle holds no entries until the table is read again.
  combatData_->ResetEntries();
  nextUnitId_ = 1;
  graves_.clear();
  convertedUnitIds_.clear();
  mapItems_.clear();
  homeHubShown_ = false;
  Remake(commanderLevels_);
  Remake(fixedMath_);
  Remake(mapLoader_);
  // The world steps the effects of this battle's registry; the door finds
  // the registry at step time.
  world_->SetEffectsUpdate([] { CombatDataRegistry::Instance().UpdateEffects(); });
}

void Battle::Destroy() {
  // The ability objects go while what they hold on to is still there.
  if (abilities_) abilities_->DestroyAll();
}

}  // namespace game
