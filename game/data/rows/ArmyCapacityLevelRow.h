#pragma once
// Levels of building type 4: the army capacity one building of the level
// adds.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/rows/BuildingLevelRow.h"

namespace game {

struct ArmyCapacityLevelRow : BuildingLevelRow {
  int32_t armyCapacity = 0;

  void AfterRead(const DataTable& table, int32_t row) { ReadSharedColumns(table, row); }
  static std::span<const TableColumn<ArmyCapacityLevelRow>> Columns();
};

using ArmyCapacityLevelTable = BuildingLevelTableOf<ArmyCapacityLevelRow>;

// Instantiated once, in this row's .cpp.
extern template class BuildingLevelTableOf<ArmyCapacityLevelRow>;

}  // namespace game
