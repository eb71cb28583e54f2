/*
 * Maps seven columns to a rank tier; the table key is computed from the first three, so level 12,
 * tens 3 and units 4 are found under 1234.
 */
#include "game/data/rows/RankTierRow.h"

namespace game {

std::span<const TableColumn<RankTierRow>> RankTierRow::Columns() {
  using R = RankTierRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::mainLevel>(0), Col<&R::tens>(1),    Col<&R::units>(2),       Col<&R::amount1>(3),
      Col<&R::amount2>(4),   Col<&R::amount3>(5), Col<&R::levelNumber>(6),
  };
  return columns;
}

RankTierTable::RankTierTable() : KeyedTable(std::string(ResourceNames::kRankTierTable)) {}
RankTierTable::~RankTierTable() = default;

template class KeyedTable<RankTierRow, &RankTierRow::key>;

}  // namespace game
