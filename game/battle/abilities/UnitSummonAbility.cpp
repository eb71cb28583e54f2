#include "game/battle/abilities/UnitSummonAbility.h"

#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleHost.h"

namespace game {

void UnitSummonAbility::Begin() {
  if (CasterDown()) return;
  TapAimedAbility::Begin();
  AbilityRegistry& registry = AbilityRegistry::Instance();
  if (!registry.summonGuard) {
    registry.summonGuard = true;
    // The spawn records nothing: the replay casts this ability again from
    // its activation and so spawns the unit alike, at the same place of the
    // tick.
    BattleHost::Current().SpawnAbilityUnitAt(kUnitType, targetPoint, level);
  }
  End();  // clears the guard
}

}  // namespace game
