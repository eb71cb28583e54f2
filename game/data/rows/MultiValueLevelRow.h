#pragma once
// Levels of building types 23, 25 to 28 and 33: three decimal and five
// integer values and a last decimal. A type whose object code is 7 formats
// its description with column 8 of its level-1 row.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/rows/BuildingLevelRow.h"

namespace game {

struct MultiValueLevelRow : BuildingLevelRow {
  std::array<float, 3> floats{};  // columns 8 to 10
  std::array<int32_t, 5> ints{};  // columns 11 to 15; 14 (ints[3]) a per-building count
  float column16 = 0.0f;

  void AfterRead(const DataTable& table, int32_t row) { ReadSharedColumns(table, row); }
  static std::span<const TableColumn<MultiValueLevelRow>> Columns();
};

using MultiValueLevelTable = BuildingLevelTableOf<MultiValueLevelRow>;

// Instantiated once, in this row's .cpp.
extern template class BuildingLevelTableOf<MultiValueLevelRow>;

}  // namespace game
