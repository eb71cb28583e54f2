/*
 * Maps a table row onto PopupSlotRow: column 0 fills slot, column 1 fills value.
 */
#include "game/data/PopupSlotRow.h"

namespace game {

std::span<const TableColumn<PopupSlotRow>> PopupSlotRow::Columns() {
  using R = PopupSlotRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::slot>(0),
      Col<&R::value>(1),
  };
  return columns;
}

}  // namespace game
