/*
 * Binds each damage kind's id and two armour multipliers to their columns and compiles the table
 * keyed by that id.
 */
#include "game/data/rows/DamageKindRow.h"

namespace game {

std::span<const TableColumn<DamageKindRow>> DamageKindRow::Columns() {
  using R = DamageKindRow;
  // Class 1 comes before class 0 in the table, so the cell order runs against the class numbers.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),
      Col<&R::armourClass1Multiplier>(1),
      Col<&R::armourClass0Multiplier>(2),
  };
  return columns;
}

DamageKindTable::DamageKindTable() : KeyedTable(std::string(kTableName)) {}
DamageKindTable::~DamageKindTable() = default;

template class KeyedTable<DamageKindRow, &DamageKindRow::id>;

}  // namespace game
