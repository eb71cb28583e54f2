/*
 * Binds columns 8 and 9, the two that follow the shared eight; AfterRead fills the shared ones on
 * the same row.
 */
#include "game/data/rows/CapacityLevelRow.h"

namespace game {

std::span<const TableColumn<CapacityLevelRow>> CapacityLevelRow::Columns() {
  using R = CapacityLevelRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::resourceType>(8),
      Col<&R::amount>(9),
  };
  return columns;
}

template class BuildingLevelTableOf<CapacityLevelRow>;

}  // namespace game
