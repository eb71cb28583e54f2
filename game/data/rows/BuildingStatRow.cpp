/*
 * Reads building statistics by type and level and hands them out by statistic code.
 */
#include "game/data/rows/BuildingStatRow.h"

namespace game {

// A 0 can mean an unknown code or a stored 0; the caller can't tell them apart. A new statistic
// needs a field, a column and a case here.
int32_t BuildingStatRow::Value(int32_t code) const {
  switch (code) {
    case 12: return stat12;
    case 17: return stat17;
    case 18: return stat18;
    case 19: return stat19;
    case 20: return stat20;
    case 23: return stat23;
    case 24: return stat24;
    default: return 0;
  }
}

std::span<const TableColumn<BuildingStatRow>> BuildingStatRow::Columns() {
  using R = BuildingStatRow;
  // Statistic codes are not column numbers: code 12 is in column 2, code 24 in column 8.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::buildingType>(0), Col<&R::level>(1),  Col<&R::stat12>(2), Col<&R::stat17>(3), Col<&R::stat18>(4),
      Col<&R::stat19>(5),       Col<&R::stat20>(6), Col<&R::stat23>(7), Col<&R::stat24>(8),
      Col<&R::secondDurationSeconds>(9),
  };
  return columns;
}

BuildingStatTable::BuildingStatTable() : KeyedTable(std::string(ResourceNames::kBuildingStatTable)) {}
BuildingStatTable::~BuildingStatTable() = default;

template class KeyedTable<BuildingStatRow, &BuildingStatRow::key>;

}  // namespace game
