/*
 * Maps columns 0 to 5 onto an entry set, with column 3 as its list of entries, and compiles the
 * table keyed by the full id, not by the id / 100 group.
 */
#include "game/data/rows/EntrySetRow.h"

namespace game {

std::span<const TableColumn<EntrySetRow>> EntrySetRow::Columns() {
  using R = EntrySetRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::id>(0),      Col<&R::column1>(1), Col<&R::text>(2),
                                               Col<&R::entries>(3), Col<&R::value>(4),   Col<&R::column5>(5)};
  return columns;
}

EntrySetTable::EntrySetTable() : KeyedTable(std::string(ResourceNames::kEntrySetTable)) {}
EntrySetTable::~EntrySetTable() = default;

template class KeyedTable<EntrySetRow, &EntrySetRow::id>;

}  // namespace game
