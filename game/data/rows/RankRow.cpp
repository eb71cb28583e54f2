/*
 * Maps the twelve columns of a competitive rank and defines its table, keyed by the index in
 * column 0.
 */
#include "game/data/rows/RankRow.h"

namespace game {

std::span<const TableColumn<RankRow>> RankRow::Columns() {
  using R = RankRow;
  // ColAt fills one array element per column: column 6 goes to rewards[0], column 9 to rewards[3].
  static constexpr TableColumn<R> columns[] = {
      Col<&R::index>(0),        Col<&R::column1>(1),      Col<&R::column2>(2),      Col<&R::code>(3),
      Col<&R::threshold>(4),    Col<&R::column5>(5),      ColAt<&R::rewards, 0>(6), ColAt<&R::rewards, 1>(7),
      ColAt<&R::rewards, 2>(8), ColAt<&R::rewards, 3>(9), Col<&R::column10>(10),    Col<&R::column11>(11),
  };
  return columns;
}

RankTable::RankTable() : KeyedTable(std::string(ResourceNames::kRankTable)) {}
RankTable::~RankTable() = default;

template class KeyedTable<RankRow, &RankRow::index>;

}  // namespace game
