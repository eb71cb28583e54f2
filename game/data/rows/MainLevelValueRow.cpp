/*
 * Binds the id and the nine level values, where column c fills values[c - 1]: level 7 reads
 * values[2], which comes from column 3. One instantiation serves the three twin tables.
 */
#include "game/data/rows/MainLevelValueRow.h"

namespace game {

std::span<const TableColumn<MainLevelValueRow>> MainLevelValueRow::Columns() {
  using R = MainLevelValueRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),          ColAt<&R::values, 0>(1), ColAt<&R::values, 1>(2), ColAt<&R::values, 2>(3),
      ColAt<&R::values, 3>(4), ColAt<&R::values, 4>(5), ColAt<&R::values, 5>(6), ColAt<&R::values, 6>(7),
      ColAt<&R::values, 7>(8), ColAt<&R::values, 8>(9),
  };
  return columns;
}

template class KeyedTable<MainLevelValueRow, &MainLevelValueRow::id, DuplicateKeys::Replace>;

}  // namespace game
