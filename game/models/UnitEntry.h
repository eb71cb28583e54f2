#pragma once
// One unit type in a unit list: its id, how many there are, and their level.

#include <cstdint>

namespace game {

struct UnitEntry {
  int32_t unitId = 0;
  int32_t count = 0;
  int32_t level = 0;

  friend bool operator==(const UnitEntry&, const UnitEntry&) = default;
};

}  // namespace game
