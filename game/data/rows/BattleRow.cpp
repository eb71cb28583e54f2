/*
 * Binds the twelve cells of a prepared battle to its fields. The number in each entry picks the
 * cell, while the entry's place in the array sets the reading order. Both JSON cells stay plain
 * text here.
 */
#include "game/data/rows/BattleRow.h"

namespace game {

std::span<const TableColumn<BattleRow>> BattleRow::Columns() {
  using R = BattleRow;
  // Column 7 is read after column 3, before the JSON cells.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),       Col<&R::column1>(1),       Col<&R::column2>(2),  Col<&R::column3>(3),
      Col<&R::column7>(7),  Col<&R::armyJson>(4),      Col<&R::commanderJson>(5), Col<&R::column6>(6),
      Col<&R::column8>(8),  Col<&R::column9>(9),       Col<&R::column10>(10), Col<&R::column11>(11),
  };
  return columns;
}

BattleTable::BattleTable() : KeyedTable(std::string(ResourceNames::kBattleTable)) {}
BattleTable::~BattleTable() = default;

template class KeyedTable<BattleRow, &BattleRow::id>;

}  // namespace game
