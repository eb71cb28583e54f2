/*
 * Binds the seven cells of a bonus item and instantiates its table keyed by id. The base cell
 * names its own reader, because it holds an integer while the field is a float.
 */
#include "game/data/rows/BonusItemRow.h"

namespace game {

std::span<const TableColumn<BonusItemRow>> BonusItemRow::Columns() {
  using R = BonusItemRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),      Col<&R::kind>(1), Col<&R::nameKey>(2),
      Col<&R::descriptionKey>(3), Col<&R::percent>(4), Col<&R::base, &TableCells::IntAsFloat>(5),
      Col<&R::text>(6),
  };
  return columns;
}

BonusItemTable::BonusItemTable() : KeyedTable(std::string(ResourceNames::kBonusItemTable)) {}
BonusItemTable::~BonusItemTable() = default;

template class KeyedTable<BonusItemRow, &BonusItemRow::id>;

}  // namespace game
