/*
 * Maps cells 0 and 1 to the row's fields; the array is static because the returned span only views
 * it.
 */
#include "game/data/BattleThresholdRow.h"

namespace game {

std::span<const TableColumn<BattleThresholdRow>> BattleThresholdRow::Columns() {
  static constexpr TableColumn<BattleThresholdRow> columns[] = {Col<&BattleThresholdRow::threshold>(0),
                                                                Col<&BattleThresholdRow::value>(1)};
  return columns;
}

}  // namespace game
