/*
 * Binds column 0 to the step and columns 1 to 5 to the values of categories 1 to 5.
 */
#include "game/data/CategoryTrackRow.h"

namespace game {

std::span<const TableColumn<CategoryTrackRow>> CategoryTrackRow::Columns() {
  using R = CategoryTrackRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::step>(0),        ColAt<&R::values, 0>(1), ColAt<&R::values, 1>(2),
      ColAt<&R::values, 2>(3), ColAt<&R::values, 3>(4), ColAt<&R::values, 4>(5),
  };
  return columns;
}

}  // namespace game
