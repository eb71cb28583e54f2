/*
 * Stores level steps for lookup by key and, through OnRowStored, in a list with the largest
 * threshold, both of which FindRow uses.
 */
#include "game/data/rows/LevelStatsRow.h"

#include <algorithm>

namespace game {

std::span<const TableColumn<LevelStatsRow>> LevelStatsRow::Columns() {
  using R = LevelStatsRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::id>(0), Col<&R::step>(1), Col<&R::points>(2),
                                               Col<&R::column3>(3), Col<&R::column4>(4)};
  return columns;
}

void LevelStatsTable::OnRowStored(const RowPtr& row) {
  list_.push_back(row);
  // The strict comparison keeps the earlier row on a tie. largest_ starts as a default row with 0
  // points, so it is not null even in an empty table.
  if (row->points > largest_->points) largest_ = row;
}

LevelStatsTable::RowPtr LevelStatsTable::FindRow(int32_t points, int32_t id, int32_t levelStatsId) const {
  // With thresholds 0, 100 and 250, 180 points stop at 250 and return the 100 row; 900 points are
  // capped to 250 and match exactly. This needs an id's rows in ascending order.
  int32_t capped = std::min(points, largest_->points);
  if (RowPtr cap = GetRow(levelStatsId, LevelStatsRow::kTopStep)) capped = std::min(capped, cap->points);
  for (size_t i = 0; i < list_.size(); ++i) {
    const LevelStatsRow& row = *list_[i];
    if (row.id != id) continue;
    if (row.points == capped) return list_[i];
    // The row before belongs to this id only when the id's rows are together.
    if (row.points > capped && i > 0) return list_[i - 1]->id == id ? list_[i - 1] : nullptr;
  }
  return nullptr;
}

LevelStatsTable::LevelStatsTable() : KeyedTable(std::string(ResourceNames::kLevelStatsTable)) {}
LevelStatsTable::~LevelStatsTable() = default;

template class KeyedTable<LevelStatsRow, &LevelStatsRow::key, DuplicateKeys::Replace>;

}  // namespace game
