#pragma once
// The ground line from a unit or commander to the point or target it was
// ordered to.

#include "game/battle/core/GroundLineMesh.h"

namespace game {

class CommandLineMesh final : public GroundLineMesh {};

}  // namespace game
