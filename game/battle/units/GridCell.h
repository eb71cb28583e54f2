#pragma once
// A cell of a battle grid: two int32 coordinates.

#include <cstdint>

namespace game {

struct GridCell {
  int32_t x = 0;
  int32_t y = 0;

  constexpr GridCell() = default;
  constexpr GridCell(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr int32_t GetX() const { return x; }
  constexpr int32_t GetY() const { return y; }
  constexpr void SetX(int32_t v) { x = v; }
  constexpr void SetY(int32_t v) { y = v; }
  friend constexpr bool operator==(GridCell a, GridCell b) = default;
};

}  // namespace game
