#include "game/screens/battle_screen/AbilityPanel.h"

#include <algorithm>

#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/abilities/DivingStrikeAbility.h"
#include "game/battle/abilities/GunshipAbility.h"

namespace game {

void AbilityPanel::SetAbility(BattleAbility* owner) { ability = owner; }
BattleAbility* AbilityPanel::GetAbility() const { return ability.Get(); }

bool AbilityPanel::AsksBeforeStop(int32_t abilityType) {
  return abilityType == GunshipAbility::kTypeId || abilityType == DivingStrikeAbility::kTypeId;
}

std::vector<bool*>& AbilityPanel::exclusiveFlags() {
  static std::vector<bool*> flags;
  return flags;
}

void AbilityPanel::RegisterExclusiveFlag(bool* flag) {
  auto& flags = exclusiveFlags();
  if (flag && std::find(flags.begin(), flags.end(), flag) == flags.end()) flags.push_back(flag);
}

bool AbilityPanel::AnyExclusiveShowing() {
  for (bool* flag : exclusiveFlags()) {
    if (*flag) return true;
  }
  return false;
}

void AbilityPanel::ClearExclusiveFlags() {
  for (bool* flag : exclusiveFlags()) *flag = false;
}

}  // namespace game
