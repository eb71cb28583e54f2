/*
 * Maps item definitions to columns and names the table's resource.
 */
#include "game/data/rows/ItemRow.h"

namespace game {

std::span<const TableColumn<ItemRow>> ItemRow::Columns() {
  using R = ItemRow;
  // Columns 0 to 7 follow each other, then the list jumps to 10; columns 8 and 9 are not bound to
  // a field, so the numbers can't be derived from the field order.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),           Col<&R::reservedCommanderId>(1), Col<&R::grantedSkillId>(2),
      Col<&R::grade>(3),        Col<&R::minimumValue>(4),        Col<&R::highlightCount>(5),
      Col<&R::nameKey>(6),      Col<&R::iconName>(7),            Col<&R::column10>(10),
  };
  return columns;
}

ItemTable::ItemTable() : KeyedTable(std::string(ResourceNames::kItemTable)) {}
ItemTable::~ItemTable() = default;

template class KeyedTable<ItemRow, &ItemRow::id, DuplicateKeys::Replace>;

}  // namespace game
