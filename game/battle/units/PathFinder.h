#pragma once
// The grid path search over the battle's navigation grids. The codes below
// are the cell values the search, its requests and the battle world share:
// 0 is impassable, any other value is passable and, in weighted searches,
// the cost of stepping onto the cell.

#include <cstdint>

namespace game {

class PathFinder {
 public:
  static constexpr uint8_t BlockedCell = 0;      // inside a building
  static constexpr uint8_t OpenGroundCell = 10;  // free ground; also the uniform step cost
  static constexpr uint8_t WallCell = 100;       // a wall's cells
  static constexpr uint8_t OpenedWallCell = 11;  // a wall a unit has started to attack
  static constexpr uint8_t DiagonalSurcharge = 4;
};

}  // namespace game
