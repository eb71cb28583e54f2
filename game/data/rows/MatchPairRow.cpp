/*
 * Binds four integer columns; the table is keyed by the text that key() joins from the first two,
 * so GetRow(3, 7) looks up "3_7".
 */
#include "game/data/rows/MatchPairRow.h"

namespace game {

std::span<const TableColumn<MatchPairRow>> MatchPairRow::Columns() {
  using R = MatchPairRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::first>(0), Col<&R::second>(1), Col<&R::value1>(2),
                                               Col<&R::value2>(3)};
  return columns;
}

MatchPairTable::MatchPairTable() : KeyedTable(std::string(ResourceNames::kMatchPairTable)) {}
MatchPairTable::~MatchPairTable() = default;

template class KeyedTable<MatchPairRow, &MatchPairRow::key>;

}  // namespace game
