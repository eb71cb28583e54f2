/*
 * Binds columns 0 to 4 in field order and keys rows by kind. The name and format fields hold
 * string keys, which a caller has to resolve into text.
 */
#include "game/data/rows/PresetTextRow.h"

namespace game {

std::span<const TableColumn<PresetTextRow>> PresetTextRow::Columns() {
  using R = PresetTextRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::kind>(0), Col<&R::nameKey>(1), Col<&R::firstInt>(2),
                                               Col<&R::formatKey>(3), Col<&R::group>(4)};
  return columns;
}

PresetTextTable::PresetTextTable() : KeyedTable(std::string(ResourceNames::kPresetTextTable)) {}
PresetTextTable::~PresetTextTable() = default;

template class KeyedTable<PresetTextRow, &PresetTextRow::kind>;

}  // namespace game
