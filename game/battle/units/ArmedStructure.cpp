#include "game/battle/units/ArmedStructure.h"

namespace game {

void ArmedStructure::Init() {
  CombatEntity::Init();
  category = 2;
}

}  // namespace game
