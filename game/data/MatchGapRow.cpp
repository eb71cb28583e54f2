/*
 * Maps a table row onto MatchGapRow: column 0 fills gap, column 1 fills value.
 */
#include "game/data/MatchGapRow.h"

namespace game {

std::span<const TableColumn<MatchGapRow>> MatchGapRow::Columns() {
  static constexpr TableColumn<MatchGapRow> columns[] = {Col<&MatchGapRow::gap>(0), Col<&MatchGapRow::value>(1)};
  return columns;
}

}  // namespace game
