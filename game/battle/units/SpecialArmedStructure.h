#pragma once
// An armed structure whose attack damage takes no inventory damage bonus
// when the base's building gives it its level's numbers; it fights as any
// armed structure does.

#include "game/battle/units/ArmedStructure.h"

namespace game {

class SpecialArmedStructure : public ArmedStructure {};

}  // namespace game
