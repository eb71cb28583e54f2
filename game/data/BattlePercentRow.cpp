/*
 * Binds column 0 to value and column 1 to percent.
 */
#include "game/data/BattlePercentRow.h"

namespace game {

std::span<const TableColumn<BattlePercentRow>> BattlePercentRow::Columns() {
  // The returned span refers to this array, so it must be static.
  static constexpr TableColumn<BattlePercentRow> columns[] = {Col<&BattlePercentRow::value>(0),
                                                              Col<&BattlePercentRow::percent>(1)};
  return columns;
}

}  // namespace game
