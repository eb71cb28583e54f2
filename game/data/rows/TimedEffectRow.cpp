/*
 * Maps seven columns to a catalogue entry keyed by id, and resolves its name and text through the
 * localized string table.
 */
#include "game/data/rows/TimedEffectRow.h"

#include "game/core/LocalizedStringTable.h"

namespace game {

std::span<const TableColumn<TimedEffectRow>> TimedEffectRow::Columns() {
  using R = TimedEffectRow;
  // Columns 4 and 6 go into float members, so a duration may be a fraction of a day, such as 0.5.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),      Col<&R::nameKey>(1), Col<&R::textKey>(2),      Col<&R::iconName>(3),
      Col<&R::column4>(4), Col<&R::amount>(5),  Col<&R::durationDays>(6),
  };
  return columns;
}

// Looked up on each call; the row stores only the key.
const std::string& TimedEffectRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }
const std::string& TimedEffectRow::GetText() const { return LocalizedStringTable::Instance().GetTextByKey(textKey); }

TimedEffectTable::TimedEffectTable() : KeyedTable(std::string(ResourceNames::kTimedEffectTable)) {}
TimedEffectTable::~TimedEffectTable() = default;

template class KeyedTable<TimedEffectRow, &TimedEffectRow::id>;

}  // namespace game
