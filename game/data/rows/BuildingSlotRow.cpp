/*
 * Binds the eight columns of a slot row. Its key is joined from columns 3, 4 and 5, not taken from
 * the id in column 0: type 7, level 2, slot 1 is found under "7_2_1".
 */
#include "game/data/rows/BuildingSlotRow.h"

namespace game {

std::span<const TableColumn<BuildingSlotRow>> BuildingSlotRow::Columns() {
  using R = BuildingSlotRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),    Col<&R::values>(1), Col<&R::column2>(2),         Col<&R::buildingType>(3),
      Col<&R::level>(4), Col<&R::slot>(5),   Col<&R::durationSeconds>(6), Col<&R::column7>(7),
  };
  return columns;
}

BuildingSlotTable::BuildingSlotTable() : KeyedTable(std::string(ResourceNames::kBuildingSlotTable)) {}
BuildingSlotTable::~BuildingSlotTable() = default;

template class KeyedTable<BuildingSlotRow, &BuildingSlotRow::key>;

}  // namespace game
