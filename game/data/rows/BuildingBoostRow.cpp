/*
 * Binds the eight cells of a boost offer and builds the text key that FindByKey compares, row by
 * row, with the one it is given.
 */
#include "game/data/rows/BuildingBoostRow.h"

namespace game {

std::string BuildingBoostRow::Key() const {
  // The separator keeps keys distinct: type 1, level 11, option 2 gives "1_11_2" and 11, 1, 2
  // gives "11_1_2", where plain joining would make both "1112".
  const std::string separator(kKeySeparator);
  return std::to_string(buildingType) + separator + std::to_string(level) + separator + std::to_string(option);
}

std::span<const TableColumn<BuildingBoostRow>> BuildingBoostRow::Columns() {
  static constexpr TableColumn<BuildingBoostRow> columns[] = {
      Col<&BuildingBoostRow::id>(0),   Col<&BuildingBoostRow::buildingTypes>(1),
      Col<&BuildingBoostRow::value>(2), Col<&BuildingBoostRow::buildingType>(3),
      Col<&BuildingBoostRow::level>(4), Col<&BuildingBoostRow::option>(5),
      Col<&BuildingBoostRow::durationSeconds>(6), Col<&BuildingBoostRow::price>(7),
  };
  return columns;
}

BuildingBoostTable::BuildingBoostTable() : RowListTable(std::string(ResourceNames::kBuildingBoostTable)) {}
BuildingBoostTable::~BuildingBoostTable() = default;

template class RowListTable<BuildingBoostRow>;

}  // namespace game
