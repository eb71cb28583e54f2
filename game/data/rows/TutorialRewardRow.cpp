/*
 * Maps the first four cells of a reward row to a step and its three amounts, with the step as the
 * table's key.
 */
#include "game/data/rows/TutorialRewardRow.h"

namespace game {

std::span<const TableColumn<TutorialRewardRow>> TutorialRewardRow::Columns() {
  using R = TutorialRewardRow;
  // Cells are found by number, so a column moved in the table needs its index changed here.
  static constexpr TableColumn<R> columns[] = {Col<&R::step>(0), Col<&R::resource1>(1), Col<&R::resource2>(2),
                                               Col<&R::premium>(3)};
  return columns;
}

TutorialRewardTable::TutorialRewardTable() : KeyedTable(std::string(ResourceNames::kTutorialRewardTable)) {}
TutorialRewardTable::~TutorialRewardTable() = default;

template class KeyedTable<TutorialRewardRow, &TutorialRewardRow::step>;

}  // namespace game
