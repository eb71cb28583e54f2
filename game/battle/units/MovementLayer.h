#pragma once
// A battle unit's movement layer (`BattleUnit::movementLayer`): where it
// moves and which registration lists of the battle world it joins.

#include <cstdint>

namespace game {

enum MovementLayer : int32_t {
  kLayerGround = 0,
  kLayerAir = 1,
  kLayerUnregistered = 2,  // not registered with the battle world
  kLayerBaseWalker = 3,    // a figure walking the base scene's grid paths, never in a battle
  kLayerBaseFigure = 5,    // a figure standing in the base scene, never in a battle
};

}  // namespace game
