/*
 * Binds seven cells of a board entry row; columns 4 to 6, 8, 9 and 11 are not bound, so the column
 * numbers must not be read as array positions.
 */
#include "game/data/rows/BoardEntryRow.h"

namespace game {

std::span<const TableColumn<BoardEntryRow>> BoardEntryRow::Columns() {
  using R = BoardEntryRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),     Col<&R::column1>(1),   Col<&R::column2>(2),   Col<&R::gradeOffset>(3),
      Col<&R::factor>(7), Col<&R::column10>(10), Col<&R::column12>(12),
  };
  return columns;
}

BoardEntryTable::BoardEntryTable() : RowListTable(std::string(ResourceNames::kBoardEntryTable)) {}
BoardEntryTable::~BoardEntryTable() = default;

template class RowListTable<BoardEntryRow>;

}  // namespace game
