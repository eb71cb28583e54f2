/*
 * Reads a list of rows with two keys and ten grade values; the pair is searched for in file order
 * rather than through a keyed map.
 */
#include "game/data/rows/EntryGradeValueRow.h"

namespace game {

std::span<const TableColumn<EntryGradeValueRow>> EntryGradeValueRow::Columns() {
  using R = EntryGradeValueRow;
  // Value i sits in column i + 2. ValueForGrade(7) takes values[3], so it yields column 5.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::first>(0),       Col<&R::second>(1),      ColAt<&R::values, 0>(2),  ColAt<&R::values, 1>(3),
      ColAt<&R::values, 2>(4), ColAt<&R::values, 3>(5), ColAt<&R::values, 4>(6),  ColAt<&R::values, 5>(7),
      ColAt<&R::values, 6>(8), ColAt<&R::values, 7>(9), ColAt<&R::values, 8>(10), ColAt<&R::values, 9>(11),
  };
  return columns;
}

EntryGradeValueTable::EntryGradeValueTable() : RowListTable(std::string(ResourceNames::kEntryGradeValueTable)) {}
EntryGradeValueTable::~EntryGradeValueTable() = default;

template class RowListTable<EntryGradeValueRow>;

}  // namespace game
