/*
 * Binds six cells of a stage row: columns 1 to 3 fill values[0] to values[2], then the reading
 * skips to column 7 and on to column 11.
 */
#include "game/data/rows/BoardStageRow.h"

namespace game {

std::span<const TableColumn<BoardStageRow>> BoardStageRow::Columns() {
  using R = BoardStageRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),          ColAt<&R::values, 0>(1), ColAt<&R::values, 1>(2),
      ColAt<&R::values, 2>(3), Col<&R::factor>(7),      Col<&R::column11>(11),
  };
  return columns;
}

BoardStageTable::BoardStageTable() : RowListTable(std::string(ResourceNames::kBoardStageTable)) {}
BoardStageTable::~BoardStageTable() = default;

template class RowListTable<BoardStageRow>;

}  // namespace game
