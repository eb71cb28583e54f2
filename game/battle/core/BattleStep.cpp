#include "game/battle/core/BattleStep.h"

#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/GroundHeightFollower.h"

namespace game {

namespace {

// FNV-1a over the value's eight bytes, the lowest first. Written out, each
// byte is a mask, an xor and a multiply: the hash is taken every tick.
uint64_t Mix(uint64_t h, int64_t v) {
  uint64_t bytes = static_cast<uint64_t>(v);
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    h = (h ^ (bytes & 0xFFu)) * 1099511628211u;
    bytes >>= 8;
  }
  return h;
}

}  // namespace

bool BattleStep::Run(Fixed* battleTime) {
  BattleWorld& world = BattleWorld::Instance();
  // An entity that destroyed itself in an earlier tick of this frame waits
  // for the frame's end to go; it is no longer part of the battle's state,
  // as it is not when each tick has a frame of its own.
  // Most ticks none is: then no entity need be touched.
  if (BattleEntity::destroyedSinceLook) {
    bool any = false;
    for (BattleEntity* e : BattleEntity::AllEntities()) {
      if (!e->IsDestroyed()) continue;
      any = true;
      if (CombatEntity* c = e->AsCombatEntity()) c->LeaveOutOfStateHash();
    }
    BattleEntity::destroyedSinceLook = any;
  }
  BattleCommandLog::Instance().Step();
  const bool runs = !world.stopped;
  if (runs) {
    if (BattleEntity::simulationRunning) AbilityRegistry::Instance().Update();
    world.Tick();
    // Presentation that follows the ticked units; it changes nothing the
    // battle reads.
    GroundHeightFollower::StepAll();
  } else if (BattleEntity::simulationRunning) {
    AbilityRegistry::Instance().UpdateWhileWorldStopped();
  }
  // A paused replay's frames have no time (the engine's time scale is 0);
  // after a replay has ended the time runs on, so a battle still ends.
  if (battleTime != nullptr) *battleTime = *battleTime + BattleClock::GetDeltaTime();
  return runs;
}

uint64_t BattleStep::StateHash() {
  uint64_t h = 14695981039346656037u;
  h = Mix(h, static_cast<int64_t>(BattleRandom::GetStateWords()));
  for (BattleEntity* e : BattleEntity::AllEntities()) {
    CombatEntity* c = e->AsCombatEntity();
    if (c == nullptr || !c->IsInStateHash()) continue;
    h = Mix(h, c->GetId());
    h = Mix(h, c->position.x.Raw());
    h = Mix(h, c->position.y.Raw());
    h = Mix(h, c->PeekHealth().Raw());
    h = Mix(h, c->GetState());
  }
  return h;
}

}  // namespace game
