/*
 * Binds two integer columns and keys each row by its gap; no duplicate policy is named, so
 * KeyedTable's default governs a repeated gap.
 */
#include "game/data/rows/MatchGapRow.h"

namespace game {

std::span<const TableColumn<MatchGapRow>> MatchGapRow::Columns() {
  static constexpr TableColumn<MatchGapRow> columns[] = {Col<&MatchGapRow::gap>(0), Col<&MatchGapRow::value>(1)};
  return columns;
}

MatchGapTable::MatchGapTable() : KeyedTable(std::string(ResourceNames::kMatchGapTable)) {}
MatchGapTable::~MatchGapTable() = default;

template class KeyedTable<MatchGapRow, &MatchGapRow::gap>;

}  // namespace game
