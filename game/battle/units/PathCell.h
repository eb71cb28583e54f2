#pragma once
// A cell of the path code: column and row. The path agents set both on
// their current and target cells.

#include <cstdint>

namespace game {

struct PathCell {
  void SetX(int32_t x) { column = x; }
  void SetY(int32_t y) { row = y; }

  int32_t column = 0;
  int32_t row = 0;
};

}  // namespace game
