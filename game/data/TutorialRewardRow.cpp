/*
 * Maps grid columns 0 to 3 to the row's fields; the array is static, so the returned span stays
 * valid.
 */
#include "game/data/TutorialRewardRow.h"

namespace game {

std::span<const TableColumn<TutorialRewardRow>> TutorialRewardRow::Columns() {
  using R = TutorialRewardRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::step>(0), Col<&R::resource1>(1), Col<&R::resource2>(2),
                                               Col<&R::premium>(3)};
  return columns;
}

}  // namespace game
