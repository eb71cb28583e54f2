/*
 * Maps five cells to the row's fields, passing over column 3; the static array outlives the span
 * returned.
 */
#include "game/data/BoardScoreRow.h"

namespace game {

std::span<const TableColumn<BoardScoreRow>> BoardScoreRow::Columns() {
  using R = BoardScoreRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0), Col<&R::column1>(1), Col<&R::column2>(2), Col<&R::column4>(4), Col<&R::column5>(5),
  };
  return columns;
}

}  // namespace game
