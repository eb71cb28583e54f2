#pragma once
// A battle unit's movement layer (`BattleUnit::movementLayer`): where it
// moves and which registration lists of the battle world it joins.

#include <cstdint>

namespace game {

enum MovementLayer : int32_t {
  kLayerGround = 0,
  kLayerAir = 1,
  kLayerUnregistered = 2,  // not registered with the battle world
};

}  // namespace game
