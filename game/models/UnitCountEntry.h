#pragma once
// A unit type with an amount: an owned count, a queue item, a grant.

#include <cstdint>

namespace game {

struct UnitCountEntry {
  int32_t unitId = 0;
  int32_t count = 0;

  friend bool operator==(const UnitCountEntry&, const UnitCountEntry&) = default;
};

}  // namespace game
