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
    // A replay builds the unit from its deploy record.
    BattleHost::Current().SpawnAbilityUnitAt(kUnitType, targetPoint, level);
  }
  End();  // clears the guard
}

}  // namespace game
