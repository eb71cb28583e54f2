/*
 * Binds five cells of a score row into a list table. Column 3 is not bound, so the fourth entry of
 * the array already reads column 4.
 */
#include "game/data/rows/BoardScoreRow.h"

namespace game {

std::span<const TableColumn<BoardScoreRow>> BoardScoreRow::Columns() {
  using R = BoardScoreRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0), Col<&R::column1>(1), Col<&R::column2>(2), Col<&R::column4>(4), Col<&R::column5>(5),
  };
  return columns;
}

BoardScoreTable::BoardScoreTable() : RowListTable(std::string(ResourceNames::kBoardScoreTable)) {}
BoardScoreTable::~BoardScoreTable() = default;

template class RowListTable<BoardScoreRow>;

}  // namespace game
