/*
 * Binds position and reward into a list. GetRewardAt indexes by row order and does not read the
 * position field, so the file's rows must run from 1 without gaps.
 */
#include "game/data/rows/PositionRewardRow.h"

namespace game {

std::span<const TableColumn<PositionRewardRow>> PositionRewardRow::Columns() {
  static constexpr TableColumn<PositionRewardRow> columns[] = {Col<&PositionRewardRow::position>(0),
                                                               Col<&PositionRewardRow::reward>(1)};
  return columns;
}

PositionRewardTable::PositionRewardTable() : RowListTable(std::string(ResourceNames::kPositionRewardTable)) {}
PositionRewardTable::~PositionRewardTable() = default;

template class RowListTable<PositionRewardRow>;

}  // namespace game
