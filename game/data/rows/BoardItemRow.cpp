/*
 * Binds the five cells of a board item and instantiates its table keyed by id. The entries cell
 * becomes a list: "3,5" gives the two entries 3 and 5.
 */
#include "game/data/rows/BoardItemRow.h"

namespace game {

std::span<const TableColumn<BoardItemRow>> BoardItemRow::Columns() {
  using R = BoardItemRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::id>(0), Col<&R::nameKey>(1), Col<&R::entries>(2),
                                               Col<&R::amountPerHour>(3), Col<&R::intervalSeconds>(4)};
  return columns;
}

BoardItemTable::BoardItemTable() : KeyedTable(std::string(ResourceNames::kBoardItemTable)) {}
BoardItemTable::~BoardItemTable() = default;

template class KeyedTable<BoardItemRow, &BoardItemRow::id>;

}  // namespace game
