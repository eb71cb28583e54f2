/*
 * Stands a unit up at the start and takes it away when its time runs out. Begin fills summon and
 * remaining, then Step looks up a unit still missing on replay, adds the marker on its first run
 * and counts battle time down to the removal and the end.
 */
#include "game/battle/abilities/DecoySummonAbility.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/CombatDataLevel.h"

namespace game {

void DecoySummonAbility::Begin() {
  view->suspendsBattleWindow = false;
  TapAimedAbility::Begin();
  BattleUnit* unit = SpawnSummon(kUnitType, 0, replayId);
  if (const CombatDataLevel* row = LevelRow()) remaining = row->Duration;
  if (unit != nullptr) {
    summon = unit;
    unit->SetTargetable(false);
  }
}

void DecoySummonAbility::Step() {
  // Tried on each step until the recorded id is found; setting it to -1 then stops the search.
  if (!summon && replayId >= 0) {
    if (BattleUnit* unit = FindReplayedUnit(replayId)) {
      summon = unit;
      replayId = -1;
      unit->SetTargetable(false);
    }
  }
  BattleUnit* unit = summon.Get();
  if (!started) {
    started = true;
    if (BattleEntity::Present(unit)) {
      effect = PlaceEffect(effectName, GroundPosition(unit->GetPosition()), unit->gameObject());
      if (engine::GameObject* e = effect.Get()) {
        e->transform()->SetLocalScale({10.0f, 1.0f, 10.0f});
        e->transform()->SetPosition(unit->transform()->position() + engine::Vector3{0.0f, 4.8f, 0.0f});
      }
    }
  }
  // Without its unit the decoy has nothing to show and just runs its time.
  remaining = remaining - BattleClock::GetDeltaTime();
  // Strictly below zero, so a remaining time of exactly zero lasts one more step.
  if (remaining < Fixed::Zero) {
    if (BattleEntity::Present(unit)) RemoveFromBattle(*unit);
    finished = true;
    End();
  }
}

}  // namespace game
