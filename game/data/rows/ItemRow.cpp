#include "game/data/rows/ItemRow.h"

namespace game {

std::span<const TableColumn<ItemRow>> ItemRow::Columns() {
  using R = ItemRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),          ColAt<&R::values, 0>(1), ColAt<&R::values, 1>(2),
      ColAt<&R::values, 2>(3), ColAt<&R::values, 3>(4), ColAt<&R::values, 4>(5),
      Col<&R::nameKey>(6),     Col<&R::iconName>(7),    Col<&R::column10>(10),
  };
  return columns;
}

ItemTable::ItemTable() : KeyedTable(std::string(ResourceNames::kItemTable)) {}
ItemTable::~ItemTable() = default;

template class KeyedTable<ItemRow, &ItemRow::id, DuplicateKeys::Replace>;

}  // namespace game
