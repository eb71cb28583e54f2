/*
 * Binds the two columns of the building model table and keys its rows by building type id, so a
 * lookup takes the type, not the model name.
 */
#include "game/data/rows/BuildingModelRow.h"

namespace game {

std::span<const TableColumn<BuildingModelRow>> BuildingModelRow::Columns() {
  using R = BuildingModelRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::typeId>(0), Col<&R::modelName>(1)};
  return columns;
}

BuildingModelTable::BuildingModelTable() : KeyedTable(std::string(ResourceNames::kBuildingModelTable)) {}
BuildingModelTable::~BuildingModelTable() = default;

template class KeyedTable<BuildingModelRow, &BuildingModelRow::typeId>;

}  // namespace game
