/*
 * Binds column 0 to the step and columns 1 to 3 to the values of categories 1 to 3.
 */
#include "game/data/CategoryTrackShortRow.h"

namespace game {

std::span<const TableColumn<CategoryTrackShortRow>> CategoryTrackShortRow::Columns() {
  using R = CategoryTrackShortRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::step>(0),
      ColAt<&R::values, 0>(1),
      ColAt<&R::values, 1>(2),
      ColAt<&R::values, 2>(3),
  };
  return columns;
}

}  // namespace game
