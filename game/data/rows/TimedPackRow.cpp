/*
 * Maps seven columns to a catalogue entry keyed by id, and resolves its name and text through the
 * localized string table.
 */
#include "game/data/rows/TimedPackRow.h"

#include "game/core/LocalizedStringTable.h"

namespace game {

std::span<const TableColumn<TimedPackRow>> TimedPackRow::Columns() {
  using R = TimedPackRow;
  // Same column order as TimedEffectRow, but columns 4 and 6 are integers here, so durations are
  // whole days.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),      Col<&R::nameKey>(1), Col<&R::textKey>(2),      Col<&R::iconName>(3),
      Col<&R::column4>(4), Col<&R::amount>(5),  Col<&R::durationDays>(6),
  };
  return columns;
}

// Looked up by key on each call, not kept in the row.
const std::string& TimedPackRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }
const std::string& TimedPackRow::GetText() const { return LocalizedStringTable::Instance().GetTextByKey(textKey); }

TimedPackTable::TimedPackTable() : KeyedTable(std::string(ResourceNames::kTimedPackTable)) {}
TimedPackTable::~TimedPackTable() = default;

template class KeyedTable<TimedPackRow, &TimedPackRow::id>;

}  // namespace game
