/*
 * Binds column 0 to the key and column 2 to the group list, leaving column 1 unread, and compiles
 * the table that keeps a key's first row.
 */
#include "game/data/rows/CostSetRow.h"

namespace game {

std::span<const TableColumn<CostSetRow>> CostSetRow::Columns() {
  static constexpr TableColumn<CostSetRow> columns[] = {Col<&CostSetRow::key>(0), Col<&CostSetRow::groups>(2)};
  return columns;
}

CostSetTable::CostSetTable() : KeyedTable(std::string(ResourceNames::kCostSetTable)) {}
CostSetTable::~CostSetTable() = default;

template class KeyedTable<CostSetRow, &CostSetRow::key, DuplicateKeys::KeepFirst>;

}  // namespace game
