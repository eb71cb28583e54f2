#pragma once
// Points per destroyed building, by the main-building level of the base.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"

namespace game {

struct BuildingPointsRow {
  int32_t level = 0;
  int32_t points = 0;

  static std::span<const TableColumn<BuildingPointsRow>> Columns();
};

class BuildingPointsTable : public KeyedTable<BuildingPointsRow, &BuildingPointsRow::level> {
 public:
  static constexpr std::string_view kTableName = "building_points";
  // The points of a level the table lacks.
  static constexpr int32_t kDefaultPoints = 10;

  BuildingPointsTable();
  ~BuildingPointsTable() override;

  // The level's points, read from the table; kDefaultPoints for a level it
  // lacks (or without the table).
  static int32_t GetPointsForLevel(int32_t level);
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BuildingPointsRow, &BuildingPointsRow::level>;

}  // namespace game
