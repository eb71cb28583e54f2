/*
 * Takes the army capacity from column 8, while AfterRead fills the inherited level fields from the
 * shared columns.
 */
#include "game/data/rows/ArmyCapacityLevelRow.h"

namespace game {

std::span<const TableColumn<ArmyCapacityLevelRow>> ArmyCapacityLevelRow::Columns() {
  using R = ArmyCapacityLevelRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::armyCapacity>(8),
  };
  return columns;
}

template class BuildingLevelTableOf<ArmyCapacityLevelRow>;

}  // namespace game
