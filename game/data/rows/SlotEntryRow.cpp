/*
 * Maps five columns to a slot entry keyed by id; the two flags have no column, so reading the
 * table leaves them false.
 */
#include "game/data/rows/SlotEntryRow.h"

namespace game {

std::span<const TableColumn<SlotEntryRow>> SlotEntryRow::Columns() {
  using R = SlotEntryRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0), Col<&R::text1>(1), Col<&R::text2>(2), Col<&R::text3>(3), Col<&R::value>(4),
  };
  return columns;
}

SlotEntryTable::SlotEntryTable() : KeyedTable(std::string(ResourceNames::kSlotEntryTable)) {}
SlotEntryTable::~SlotEntryTable() = default;

template class KeyedTable<SlotEntryRow, &SlotEntryRow::id>;

}  // namespace game
