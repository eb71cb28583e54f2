#pragma once
// The battle screens' part of the abilities' presentation: the hub and the
// battle window an ability suspends, and its panel made from the panel
// prefabs. Every battle screen and panel gives it when it registers.

namespace game {

void GiveBattleAbilityScreens();

}  // namespace game
