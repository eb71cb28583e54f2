#pragma once
// A cell of a map grid: x along the grid's columns, y along its rows. The
// base layout, the objects placed on it, the battle maps and the messages
// about them share it. Callers use (-1, -1) for "no cell".

#include <cstdint>

#include "engine/math/Vector2.h"

namespace game {

struct GridPoint {
  int32_t x = 0;
  int32_t y = 0;

  // Each coordinate as a float; beyond 2^24 in size a coordinate rounds to
  // the nearest float.
  engine::Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

}  // namespace game
