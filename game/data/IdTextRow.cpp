/*
 * Maps table columns 0 and 1 to the row's id and text.
 */
#include "game/data/IdTextRow.h"

namespace game {

std::span<const TableColumn<IdTextRow>> IdTextRow::Columns() {
  using R = IdTextRow;
  // Static, because the returned span only points at this array.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),
      Col<&R::text>(1),
  };
  return columns;
}

}  // namespace game
