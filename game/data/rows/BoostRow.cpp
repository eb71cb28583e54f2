/*
 * Reads building type, level and percent into a list table; type and level together identify a
 * row, so FindRow compares both fields.
 */
#include "game/data/rows/BoostRow.h"

namespace game {

std::span<const TableColumn<BoostRow>> BoostRow::Columns() {
  using R = BoostRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::buildingType>(0),
      Col<&R::level>(1),
      Col<&R::percent>(2),
  };
  return columns;
}

BoostTable::BoostTable() : RowListTable(std::string(ResourceNames::kBoostTable)) {}
BoostTable::~BoostTable() = default;

template class RowListTable<BoostRow>;

}  // namespace game
