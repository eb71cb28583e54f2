/*
 * Reads the inventory cells as a plain list, where a cell is known by its position, and works out
 * from the prices how far the free cells reach.
 */
#include "game/data/rows/InventoryCellRow.h"

namespace game {

std::span<const TableColumn<InventoryCellRow>> InventoryCellRow::Columns() {
  using R = InventoryCellRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::column0>(0), Col<&R::premiumPrice>(1)};
  return columns;
}

InventoryCellTable::InventoryCellTable() : RowListTable(std::string(InventoryCellRow::kTableName)) {}
InventoryCellTable::~InventoryCellTable() = default;

// The last free cell decides, so priced cells before it count too: prices 0, 5, 0, 9 give 3.
int32_t InventoryCellTable::FreeCellCount() const {
  int32_t count = 0;
  for (size_t i = 0; i < rows().size(); ++i) {
    if (rows()[i]->premiumPrice <= 0) count = static_cast<int32_t>(i) + 1;
  }
  return count;
}

template class RowListTable<InventoryCellRow>;

}  // namespace game
