/*
 * Reads the points table and answers a single question from it, the points for a level, through a
 * static call that needs no table from the caller.
 */
#include "game/data/rows/BuildingPointsRow.h"

namespace game {

std::span<const TableColumn<BuildingPointsRow>> BuildingPointsRow::Columns() {
  static constexpr TableColumn<BuildingPointsRow> columns[] = {Col<&BuildingPointsRow::level>(0),
                                                               Col<&BuildingPointsRow::points>(1)};
  return columns;
}

BuildingPointsTable::BuildingPointsTable() : KeyedTable(std::string(kTableName)) {}
BuildingPointsTable::~BuildingPointsTable() = default;

int32_t BuildingPointsTable::GetPointsForLevel(int32_t level) {
  // Read at each call: a battle asks once per destroyed building.
  BuildingPointsTable table;
  // The local table is empty until both load steps have run, so they must come before Find.
  table.Load();
  table.FinishLoad();
  const RowPtr row = table.Find(level);
  // The default replaces only a missing row; a row that holds 0 points gives 0.
  return row ? row->points : kDefaultPoints;
}

template class KeyedTable<BuildingPointsRow, &BuildingPointsRow::level>;

}  // namespace game
