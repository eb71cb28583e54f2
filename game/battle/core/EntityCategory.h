#pragma once
// The world categories of the battle's entities (BattleEntity::category):
// they decide how the battle world registers, places and searches an
// entity. The values are the ones battle reports and replays carry.

#include <cstdint>

namespace game {

enum EntityCategory : int32_t {
  kCategoryNone = 0,
  kCategoryBuilding = 1,        // a building of the base that does not fight (map structure)
  kCategoryArmedStructure = 2,  // a structure that fights (ArmedStructure, RepairStation)
  kCategoryUnit = 3,            // a fighting unit (BattleUnit)
  kCategoryCommander = 4,       // a commander (a unit of its own kind)
  kCategoryProjectile = 5,      // a shot in flight (BattleProjectile)
  kCategoryWall = 6,            // a wall cell (Wall)
  kCategoryTrap = 7,            // a hidden trap (HiddenTrap)
};

}  // namespace game
