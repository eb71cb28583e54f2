/*
 * Binds columns 0 to 4 to a level's combat figures; building type and level are joined into one
 * string key, so a lookup needs both numbers.
 */
#include "game/data/rows/CombatInfoRow.h"

namespace game {

std::span<const TableColumn<CombatInfoRow>> CombatInfoRow::Columns() {
  using R = CombatInfoRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::buildingType>(0), Col<&R::level>(1), Col<&R::figureValue>(2), Col<&R::firstCategory>(3),
      Col<&R::secondCategory>(4),
  };
  return columns;
}

CombatInfoTable::CombatInfoTable() : KeyedTable(std::string(ResourceNames::kCombatInfoTable)) {}
CombatInfoTable::~CombatInfoTable() = default;

template class KeyedTable<CombatInfoRow, &CombatInfoRow::key>;

}  // namespace game
