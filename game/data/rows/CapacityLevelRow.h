#pragma once
// Levels of the storage types 11, 12 and 61: the resource (1, 2 or 3) a
// building of the level stores and how much.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/rows/BuildingLevelRow.h"

namespace game {

struct CapacityLevelRow : BuildingLevelRow {
  int32_t resourceType = 0;
  int32_t amount = 0;

  void AfterRead(const DataTable& table, int32_t row) { ReadSharedColumns(table, row); }
  static std::span<const TableColumn<CapacityLevelRow>> Columns();
};

using CapacityLevelTable = BuildingLevelTableOf<CapacityLevelRow>;

// Instantiated once, in this row's .cpp.
extern template class BuildingLevelTableOf<CapacityLevelRow>;

}  // namespace game
