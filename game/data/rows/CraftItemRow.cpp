/*
 * Maps columns 0 to 5 in order onto the crafted item's fields and compiles the table keyed by id,
 * whose resource name comes from the row struct itself.
 */
#include "game/data/rows/CraftItemRow.h"

namespace game {

std::span<const TableColumn<CraftItemRow>> CraftItemRow::Columns() {
  using R = CraftItemRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0), Col<&R::type>(1), Col<&R::column2>(2), Col<&R::mainEffectId>(3), Col<&R::descriptionKey>(4),
      Col<&R::iconName>(5),
  };
  return columns;
}

CraftItemTable::CraftItemTable() : KeyedTable(std::string(CraftItemRow::kTableName)) {}
CraftItemTable::~CraftItemTable() = default;

template class KeyedTable<CraftItemRow, &CraftItemRow::id>;

}  // namespace game
