/*
 * Spawns a fighter in Begin and, in Step, keeps it on whatever target the caster's primary sensor
 * holds until the time runs out. Bind ties the spawned unit to the ability, either at once or, in
 * a replay, on the step where the unit is found by its id.
 */
#include "game/battle/abilities/FighterSummonAbility.h"

#include "engine/math/Convert.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/CombatDataLevel.h"

namespace game {

namespace {

CombatEntity* CurrentTargetOf(CombatEntity* caster) {
  auto* unit = dynamic_cast<BattleUnit*>(caster);
  if (!BattleEntity::Present(unit) || !unit->GetPrimarySensor()) return nullptr;
  return unit->GetPrimarySensor()->GetTarget();
}

}  // namespace

void FighterSummonAbility::Begin() {
  if (CasterDown()) return;
  // Cleared before the base Begin, so that code run there already sees it off.
  view->suspendsBattleWindow = false;
  TapAimedAbility::Begin();
  if (const CombatDataLevel* row = LevelRow()) {
    remaining = row->Duration;
    unitLevel = engine::SaturateToInt32(row->Amount.ToFloat());
  }
  BattleUnit* unit = SpawnSummon(kUnitType, unitLevel, replayId);
  PlaySound(soundName);
  if (unit != nullptr) Bind(*unit);
}

void FighterSummonAbility::Bind(BattleUnit& unit) {
  summon = &unit;
  // Dropping the id ends the lookup in Step, which would otherwise bind again once the fighter is
  // gone.
  replayId = -1;
  if (BattleEntity::Present(caster.Get())) unit.RetargetTo(CurrentTargetOf(caster.Get()));
}

void FighterSummonAbility::Step() {
  if (!summon && replayId >= 0) {
    if (BattleUnit* unit = FindReplayedUnit(replayId)) Bind(*unit);
  }
  remaining = remaining - BattleClock::GetDeltaTime();
  BattleUnit* unit = summon.Get();
  CombatEntity* c = caster.Get();
  if (BattleEntity::Present(unit) && BattleEntity::Present(c) && unit->GetState() != CombatEntity::kStateDead &&
      c->GetState() != CombatEntity::kStateDead) {
    CombatEntity* target = CurrentTargetOf(c);
    // A new course only when the caster's target changed.
    if (target != followedTarget.Get()) {
      // Stored even when the new target is null or dead, so each change is handled once. Bind
      // leaves this field alone, so the first step that sees a target also gives the move order.
      followedTarget = target;
      if (BattleEntity::Present(target) && target->GetState() != CombatEntity::kStateDead) {
        unit->ChangeState(BattleUnit::kStateThinking);
        unit->SetMoveTarget(1, target, target->GetPosition(), false);
        unit->RetargetTo(target);
      }
    }
  }
  if (remaining < Fixed::Zero) {
    if (BattleEntity::Present(unit)) RemoveFromBattle(*unit);
    finished = true;
    End();
  }
}

}  // namespace game
