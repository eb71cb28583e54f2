/*
 * Reads a key value and its percentage from columns 0 and 1 into a list table, where file order
 * decides which row GetPercent finds for a repeated value.
 */
#include "game/data/rows/BattlePercentRow.h"

namespace game {

std::span<const TableColumn<BattlePercentRow>> BattlePercentRow::Columns() {
  static constexpr TableColumn<BattlePercentRow> columns[] = {Col<&BattlePercentRow::value>(0),
                                                              Col<&BattlePercentRow::percent>(1)};
  return columns;
}

BattlePercentTable::BattlePercentTable() : RowListTable(std::string(ResourceNames::kBattlePercentTable)) {}
BattlePercentTable::~BattlePercentTable() = default;

template class RowListTable<BattlePercentRow>;

}  // namespace game
