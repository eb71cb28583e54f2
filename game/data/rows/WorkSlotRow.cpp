/*
 * Reads work slot rows of three cells and keys them by the number in the first cell, not by their
 * place in the table.
 */
#include "game/data/rows/WorkSlotRow.h"

namespace game {

std::span<const TableColumn<WorkSlotRow>> WorkSlotRow::Columns() {
  using R = WorkSlotRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::number>(0),
      Col<&R::premiumPrice>(1),
      Col<&R::iconName>(2),
  };
  return columns;
}

WorkSlotTable::WorkSlotTable() : KeyedTable(std::string(ResourceNames::kWorkSlotTable)) {}
WorkSlotTable::~WorkSlotTable() = default;

template class KeyedTable<WorkSlotRow, &WorkSlotRow::number>;

}  // namespace game
