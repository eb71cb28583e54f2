/*
 * Binds two key columns and four values, column c filling values[c - 2]. Unlike the pair table,
 * which joins its keys into one text, this table takes them as two separate key levels.
 */
#include "game/data/rows/MatchScoreRow.h"

namespace game {

std::span<const TableColumn<MatchScoreRow>> MatchScoreRow::Columns() {
  using R = MatchScoreRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::first>(0),       Col<&R::second>(1),      ColAt<&R::values, 0>(2),
      ColAt<&R::values, 1>(3), ColAt<&R::values, 2>(4), ColAt<&R::values, 3>(5),
  };
  return columns;
}

MatchScoreTable::MatchScoreTable() : TwoLevelTable(std::string(ResourceNames::kMatchScoreTable)) {}
MatchScoreTable::~MatchScoreTable() = default;

template class TwoLevelTable<MatchScoreRow, &MatchScoreRow::first, &MatchScoreRow::second, DuplicateKeys::Replace>;

}  // namespace game
