#include "game/battle/core/HiddenTrap.h"

namespace game {

void HiddenTrap::Init() {
  CombatEntity::Init();
  category = kCategoryTrap;
}

}  // namespace game
