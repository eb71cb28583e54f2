/*
 * Binds an id and a text to the first two columns and registers the table under its resource name.
 */
#include "game/data/rows/IdTextRow.h"

namespace game {

std::span<const TableColumn<IdTextRow>> IdTextRow::Columns() {
  using R = IdTextRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),
      Col<&R::text>(1),
  };
  return columns;
}

IdTextTable::IdTextTable() : KeyedTable(std::string(ResourceNames::kIdTextTable)) {}
IdTextTable::~IdTextTable() = default;

// The Replace argument must match the header's, as it is part of the type.
template class KeyedTable<IdTextRow, &IdTextRow::id, DuplicateKeys::Replace>;

}  // namespace game
