/*
 * Maps the cells of a keyed item to its row fields and compiles the table, whose key is text
 * rather than a number.
 */
#include "game/data/rows/DataItemRow.h"

namespace game {

std::span<const TableColumn<DataItemRow>> DataItemRow::Columns() {
  using R = DataItemRow;
  // The number given to Col picks the cell, not the position in this list. Columns 10, 14 and 15
  // have no field, so the numbers jump there.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::key>(0),           Col<&R::itemType>(1),      Col<&R::column2>(2),        Col<&R::nameKey>(3),
      Col<&R::column4>(4),       Col<&R::iconName>(5),      Col<&R::column6>(6),        Col<&R::firstSwitch>(7),
      Col<&R::values>(8),        Col<&R::column9>(9),       Col<&R::column11>(11),      Col<&R::column12>(12),
      Col<&R::secondSwitch>(13), Col<&R::groupingKind>(16), Col<&R::groupingValue>(17), Col<&R::column18>(18),
  };
  return columns;
}

DataItemTable::DataItemTable() : KeyedTable(std::string(ResourceNames::kDataItemTable)) {}
DataItemTable::~DataItemTable() = default;

template class KeyedTable<DataItemRow, &DataItemRow::key>;

}  // namespace game
