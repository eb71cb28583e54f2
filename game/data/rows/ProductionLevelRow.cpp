/*
 * Reads the production value from column 8; the columns shared by building levels are filled
 * separately in AfterRead.
 */
#include "game/data/rows/ProductionLevelRow.h"

namespace game {

std::span<const TableColumn<ProductionLevelRow>> ProductionLevelRow::Columns() {
  using R = ProductionLevelRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::productionValue>(8),
  };
  return columns;
}

template class BuildingLevelTableOf<ProductionLevelRow>;

}  // namespace game
