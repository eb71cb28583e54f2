/*
 * Reads a rank and its reward factor from columns 0 and 1; the rank itself is the table's key, so
 * look-ups pass a rank.
 */
#include "game/data/rows/BoardRankRow.h"

namespace game {

std::span<const TableColumn<BoardRankRow>> BoardRankRow::Columns() {
  using R = BoardRankRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::rank>(0), Col<&R::rewardFactor>(1)};
  return columns;
}

BoardRankTable::BoardRankTable() : KeyedTable(std::string(ResourceNames::kBoardRankTable)) {}
BoardRankTable::~BoardRankTable() = default;

template class KeyedTable<BoardRankRow, &BoardRankRow::rank>;

}  // namespace game
