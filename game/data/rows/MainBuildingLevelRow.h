#pragma once
// Levels of the main building (type 1): the limits each level grants.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/rows/BuildingLevelRow.h"

namespace game {

struct MainBuildingLevelRow : BuildingLevelRow {
  int32_t requiredMainLevelCopy = 0;  // column 6 kept a second time
  int32_t column8 = 0;
  std::array<int32_t, 3> resourceLimits{};  // resources 1, 2 and 3
  int32_t battleCount = 0;                  // read by the game flow at battle start
  std::array<int32_t, 3> values16to18{};
  int32_t column20 = 0;
  int32_t cappedPointsCap = 0;  // the player's capped points are lowered to it
  int32_t column22 = 0;

  void AfterRead(const DataTable& table, int32_t row) { ReadSharedColumns(table, row); }
  static std::span<const TableColumn<MainBuildingLevelRow>> Columns();
};

using MainBuildingLevelTable = BuildingLevelTableOf<MainBuildingLevelRow>;

// Instantiated once, in this row's .cpp.
extern template class BuildingLevelTableOf<MainBuildingLevelRow>;

}  // namespace game
