#pragma once
// A unit type with a count, as the unit and garrison commands send and read
// it, and its level where a command carries one (0 where it does not). The
// client's own unit records are made from it and into it.

#include <cstdint>

namespace game {

struct UnitCountRecord {
  int32_t unitId = 0;
  int32_t count = 0;
  int32_t level = 0;

  friend bool operator==(const UnitCountRecord&, const UnitCountRecord&) = default;
};

}  // namespace game
