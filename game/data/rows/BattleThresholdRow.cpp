/*
 * Reads threshold and value pairs in file order, which GetValue relies on: with thresholds 0, 10
 * and 20, an x of 15 stops at 20 and returns the value of 10.
 */
#include "game/data/rows/BattleThresholdRow.h"

namespace game {

std::span<const TableColumn<BattleThresholdRow>> BattleThresholdRow::Columns() {
  static constexpr TableColumn<BattleThresholdRow> columns[] = {Col<&BattleThresholdRow::threshold>(0),
                                                                Col<&BattleThresholdRow::value>(1)};
  return columns;
}

BattleThresholdTable::BattleThresholdTable() : RowListTable(std::string(ResourceNames::kBattleThresholdTable)) {}
BattleThresholdTable::~BattleThresholdTable() = default;

template class RowListTable<BattleThresholdRow>;

}  // namespace game
