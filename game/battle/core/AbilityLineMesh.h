#pragma once
// The aiming line of the battle abilities on the ground.

#include "game/battle/core/GroundLineMesh.h"

namespace game {

class AbilityLineMesh final : public GroundLineMesh {};

}  // namespace game
