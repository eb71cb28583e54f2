/*
 * Fills a kind's id and map id from columns 0 and 1 of a list table, which FindById scans from the
 * front.
 */
#include "game/data/rows/BoardKindRow.h"

namespace game {

std::span<const TableColumn<BoardKindRow>> BoardKindRow::Columns() {
  using R = BoardKindRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::id>(0), Col<&R::mapId>(1)};
  return columns;
}

BoardKindTable::BoardKindTable() : RowListTable(std::string(ResourceNames::kBoardKindTable)) {}
BoardKindTable::~BoardKindTable() = default;

template class RowListTable<BoardKindRow>;

}  // namespace game
