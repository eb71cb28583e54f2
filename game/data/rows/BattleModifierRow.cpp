/*
 * Binds the four cells of a modifier row to its fields, in column order, and instantiates the
 * table that keys these rows by the id from column 0.
 */
#include "game/data/rows/BattleModifierRow.h"

namespace game {

std::span<const TableColumn<BattleModifierRow>> BattleModifierRow::Columns() {
  using R = BattleModifierRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::id>(0), Col<&R::offsetA>(1), Col<&R::offsetB>(2),
                                               Col<&R::scalePercent>(3)};
  return columns;
}

BattleModifierTable::BattleModifierTable() : KeyedTable(std::string(ResourceNames::kBattleModifierTable)) {}
BattleModifierTable::~BattleModifierTable() = default;

template class KeyedTable<BattleModifierRow, &BattleModifierRow::id>;

}  // namespace game
