#pragma once
// Levels of the producing building types 2, 3 and 62: the production
// value of each level, shown by the unit production window.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/rows/BuildingLevelRow.h"

namespace game {

struct ProductionLevelRow : BuildingLevelRow {
  int32_t productionValue = 0;

  void AfterRead(const DataTable& table, int32_t row) { ReadSharedColumns(table, row); }
  static std::span<const TableColumn<ProductionLevelRow>> Columns();
};

using ProductionLevelTable = BuildingLevelTableOf<ProductionLevelRow>;

// Instantiated once, in this row's .cpp.
extern template class BuildingLevelTableOf<ProductionLevelRow>;

}  // namespace game
