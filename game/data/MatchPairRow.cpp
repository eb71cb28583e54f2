/*
 * Binds table columns 0 to 3 to first, second, value1 and value2, in that order.
 */
#include "game/data/MatchPairRow.h"

namespace game {

std::span<const TableColumn<MatchPairRow>> MatchPairRow::Columns() {
  using R = MatchPairRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::first>(0), Col<&R::second>(1), Col<&R::value1>(2),
                                               Col<&R::value2>(3)};
  return columns;
}

}  // namespace game
