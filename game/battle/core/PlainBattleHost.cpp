#include "game/battle/core/PlainBattleHost.h"

#include "game/battle/abilities/BattleAbility.h"

namespace game {

PlainBattleHost& PlainBattleHost::Instance() {
  static PlainBattleHost host;
  return host;
}

// No hub window to resume; the battle window counts as resumed all the
// same, as an absent one always did.
void PlainBattleHost::ResumeAbilityWindows(BattleAbility& ability) {
  if (ability.suspendsBattleWindow) ability.battleWindowResumed = true;
}

void PlainBattleHost::EndAbilityView(BattleAbility& ability) {
  ResumeAbilityWindows(ability);
  ability.panel.Reset();
}

}  // namespace game
