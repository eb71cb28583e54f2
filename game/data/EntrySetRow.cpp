/*
 * Binds six table columns to row fields by index; the array is static, so the returned span
 * outlives the call.
 */
#include "game/data/EntrySetRow.h"

namespace game {

std::span<const TableColumn<EntrySetRow>> EntrySetRow::Columns() {
  using R = EntrySetRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::id>(0),      Col<&R::column1>(1), Col<&R::text>(2),
                                               Col<&R::entries>(3), Col<&R::value>(4),   Col<&R::column5>(5)};
  return columns;
}

}  // namespace game
