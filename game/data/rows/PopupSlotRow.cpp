/*
 * Binds a slot number and its value and keys the table by slot, so lookups go by slot number and
 * not by row position.
 */
#include "game/data/rows/PopupSlotRow.h"

namespace game {

std::span<const TableColumn<PopupSlotRow>> PopupSlotRow::Columns() {
  using R = PopupSlotRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::slot>(0),
      Col<&R::value>(1),
  };
  return columns;
}

PopupSlotTable::PopupSlotTable() : KeyedTable(std::string(ResourceNames::kPopupSlotTable)) {}
PopupSlotTable::~PopupSlotTable() = default;

template class KeyedTable<PopupSlotRow, &PopupSlotRow::slot>;

}  // namespace game
