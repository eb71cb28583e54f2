#pragma once
// One mark a fallen unit left on a base: its unit type, its id in its battle
// and the grid cell it lies on. On the wire a record is the text
// "type|battleId|x|y"; in a battle result and a battle report, the same four
// integers in that order.

#include <cstdint>

namespace game {

struct PlacedUnitRecord {
  int32_t unitType = 0;
  int32_t battleId = 0;
  int32_t x = 0;  // grid column, 0 or more
  int32_t y = 0;  // grid row, 0 or more

  friend bool operator==(const PlacedUnitRecord&, const PlacedUnitRecord&) = default;
};

}  // namespace game
