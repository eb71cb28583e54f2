/*
 * Maps two key columns and four values to a row; value i comes from column 2 + i.
 */
#include "game/data/rows/LevelStepValueRow.h"

namespace game {

std::span<const TableColumn<LevelStepValueRow>> LevelStepValueRow::Columns() {
  using R = LevelStepValueRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::x>(0),           Col<&R::y>(1),           ColAt<&R::values, 0>(2),
      ColAt<&R::values, 1>(3), ColAt<&R::values, 2>(4), ColAt<&R::values, 3>(5),
  };
  return columns;
}

LevelStepValueTable::LevelStepValueTable() : KeyedTable(std::string(ResourceNames::kLevelStepValueTable)) {}
LevelStepValueTable::~LevelStepValueTable() = default;

// The key is the method key(), not a field, so x and y together identify a row.
template class KeyedTable<LevelStepValueRow, &LevelStepValueRow::key>;

}  // namespace game
