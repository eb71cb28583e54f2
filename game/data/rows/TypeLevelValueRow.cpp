/*
 * Gives two tables of building values one column list, so both must keep the same cell layout;
 * they differ in the resource name they pass to their base.
 */
#include "game/data/rows/TypeLevelValueRow.h"

namespace game {

std::span<const TableColumn<TypeLevelValueRow>> TypeLevelValueRow::Columns() {
  using R = TypeLevelValueRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::buildingType>(0), Col<&R::column1>(1), Col<&R::level>(2),
      Col<&R::reportedValue>(3),       Col<&R::valueB>(4),  Col<&R::featureValue>(5),
  };
  return columns;
}

Category3LevelValueTable::Category3LevelValueTable() : TypeLevelValueTable(std::string(ResourceNames::kCategory3LevelValueTable)) {}
Category3LevelValueTable::~Category3LevelValueTable() = default;

Category2LevelValueTable::Category2LevelValueTable() : TypeLevelValueTable(std::string(ResourceNames::kCategory2LevelValueTable)) {}
Category2LevelValueTable::~Category2LevelValueTable() = default;

// One instantiation serves both tables, because they hold the same row type.
template class RowListTable<TypeLevelValueRow>;

}  // namespace game
