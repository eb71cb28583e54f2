/*
 * Maps twelve columns to a campaign stage and defines the two-level table that holds them.
 */
#include "game/data/rows/StageRow.h"

namespace game {

std::span<const TableColumn<StageRow>> StageRow::Columns() {
  using R = StageRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),      Col<&R::chapterId>(1), Col<&R::column2>(2),     Col<&R::column3>(3),
      Col<&R::mapName>(4), Col<&R::column5>(5),   Col<&R::stageNumber>(6), Col<&R::defaultValue1>(7),
      Col<&R::defaultValue2>(8), Col<&R::defaultValue3>(9),   Col<&R::modifierId>(10), Col<&R::battleValue>(11),
  };
  return columns;
}

StageTable::StageTable() : TwoLevelTable(std::string(ResourceNames::kStageTable)) {}
StageTable::~StageTable() = default;

// The outer key is chapterId (column 1), the inner one stageNumber (column 6); id in column 0
// takes no part in the lookup.
template class TwoLevelTable<StageRow, &StageRow::chapterId, &StageRow::stageNumber>;

}  // namespace game
