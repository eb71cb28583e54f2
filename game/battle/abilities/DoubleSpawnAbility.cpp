/*
 * Turns the battle host's spawn doubling on in Begin, runs the time down in Step and clears the
 * value in Finish or OnDestroy, where finished keeps it to one clearing.
 */
#include "game/battle/abilities/DoubleSpawnAbility.h"

#include "engine/math/Convert.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/data/CombatDataLevel.h"

namespace game {

void DoubleSpawnAbility::LoadLevel() {
  if (const CombatDataLevel* row = LevelRow()) {
    remaining = row->Duration;
    value = row->Amount;
  }
}

void DoubleSpawnAbility::Begin() {
  BattleAbility::Begin();
  LoadLevel();
  // The fraction is dropped here, so an amount of 0.99 gives 0 and doubles nothing.
  BattleHost::Current().SetSpawnDoubling(engine::SaturateToInt32(value.ToFloat()));
  started_ = true;
}

void DoubleSpawnAbility::Finish() {
  if (!finished) BattleHost::Current().SetSpawnDoubling(0);
  finished = true;
  AbilityRegistry::Instance().EndAbility(this);  // destroys this component: nothing may follow
}

void DoubleSpawnAbility::Step() {
  if (CasterLost() || CasterDown()) {
    Finish();
    return;
  }
  remaining = remaining - BattleClock::GetDeltaTime();
  if (remaining < Fixed::Zero || BattleHost::Current().WavePhase() == kEndingPhase) Finish();
}

// An ability destroyed before its Begin has started_ false and leaves a value set by another one
// alone.
void DoubleSpawnAbility::OnDestroy() {
  // Every way out clears the value: a removal by the registry's reset, too.
  if (started_ && !finished) BattleHost::Current().SetSpawnDoubling(0);
  finished = true;
  BattleAbility::OnDestroy();
}

}  // namespace game
