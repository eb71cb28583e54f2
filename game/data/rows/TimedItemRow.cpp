/*
 * Maps seven columns to a timed item keyed by id, and turns its two stored text keys into
 * localized strings when asked.
 */
#include "game/data/rows/TimedItemRow.h"

#include "game/core/LocalizedStringTable.h"

namespace game {

std::span<const TableColumn<TimedItemRow>> TimedItemRow::Columns() {
  using R = TimedItemRow;
  // The name key is in column 2 and the description key in column 3; column 1 is a plain integer.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),      Col<&R::column1>(1), Col<&R::nameKey>(2), Col<&R::descriptionKey>(3),
      Col<&R::column4>(4), Col<&R::column5>(5), Col<&R::column6>(6),
  };
  return columns;
}

// Nothing is cached in the row, so each call repeats the lookup.
const std::string& TimedItemRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }
const std::string& TimedItemRow::GetDescription() const {
  return LocalizedStringTable::Instance().GetTextByKey(descriptionKey);
}

TimedItemTable::TimedItemTable() : KeyedTable(std::string(ResourceNames::kTimedItemTable)) {}
TimedItemTable::~TimedItemTable() = default;

template class KeyedTable<TimedItemRow, &TimedItemRow::id>;

}  // namespace game
