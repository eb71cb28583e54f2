/*
 * Binds columns 0 to 5 in field order and keys rows by level. Column 3, the only decimal, sits
 * between the integers, so secondInt and thirdInt come from columns 4 and 5.
 */
#include "game/data/rows/PresetValueRow.h"

namespace game {

std::span<const TableColumn<PresetValueRow>> PresetValueRow::Columns() {
  using R = PresetValueRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::level>(0),    Col<&R::nameKey>(1),   Col<&R::firstInt>(2),
                                               Col<&R::value>(3),    Col<&R::secondInt>(4), Col<&R::thirdInt>(5)};
  return columns;
}

PresetValueTable::PresetValueTable() : KeyedTable(std::string(ResourceNames::kPresetValueTable)) {}
PresetValueTable::~PresetValueTable() = default;

template class KeyedTable<PresetValueRow, &PresetValueRow::level>;

}  // namespace game
