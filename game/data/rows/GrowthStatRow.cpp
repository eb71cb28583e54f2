/*
 * Reads growth values and compiles their table, keyed by text that key() joins from the first
 * three fields: category 2, rank 3, step 1 gives "2_3_1".
 */
#include "game/data/rows/GrowthStatRow.h"

namespace game {

std::span<const TableColumn<GrowthStatRow>> GrowthStatRow::Columns() {
  using R = GrowthStatRow;
  // Columns 3 and 4 are not bound.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::category>(0), Col<&R::rank>(1),    Col<&R::step>(2),    Col<&R::column5>(5),
      Col<&R::column6>(6),  Col<&R::column7>(7), Col<&R::column8>(8),
  };
  return columns;
}

GrowthStatTable::GrowthStatTable() : KeyedTable(std::string(ResourceNames::kGrowthStatTable)) {}
GrowthStatTable::~GrowthStatTable() = default;

template class KeyedTable<GrowthStatRow, &GrowthStatRow::key, DuplicateKeys::Replace>;

}  // namespace game
