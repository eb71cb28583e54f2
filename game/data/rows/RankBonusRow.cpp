/*
 * Maps the seven columns of a rank bonus; the first three form the joined key that GetRow
 * rebuilds.
 */
#include "game/data/rows/RankBonusRow.h"

namespace game {

std::span<const TableColumn<RankBonusRow>> RankBonusRow::Columns() {
  using R = RankBonusRow;
  // Columns 3 and 4 add up to Bonus1, 5 and 6 to Bonus2.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::bonusClass>(0), Col<&R::rank>(1),   Col<&R::rankLevel>(2), Col<&R::part1a>(3),
      Col<&R::part1b>(4),     Col<&R::part2a>(5), Col<&R::part2b>(6),
  };
  return columns;
}

RankBonusTable::RankBonusTable() : KeyedTable(std::string(ResourceNames::kRankBonusTable)) {}
RankBonusTable::~RankBonusTable() = default;

template class KeyedTable<RankBonusRow, &RankBonusRow::key>;

}  // namespace game
