#pragma once
// A fighting structure that keeps its table damage: when a building hands
// its battle entity the level's figures, the inventory damage bonus is left
// out for this one. Otherwise it fights as an ArmedStructure.

#include "game/battle/units/ArmedStructure.h"

namespace game {

class FixedDamageStructure : public ArmedStructure {};

}  // namespace game
