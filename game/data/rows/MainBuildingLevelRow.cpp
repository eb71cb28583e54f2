/*
 * Binds the columns specific to main-building levels; the shared ones come through
 * ReadSharedColumns, which the row's AfterRead calls.
 */
#include "game/data/rows/MainBuildingLevelRow.h"

namespace game {

std::span<const TableColumn<MainBuildingLevelRow>> MainBuildingLevelRow::Columns() {
  using R = MainBuildingLevelRow;
  // Columns 7, 12, 13, 15 and 19 are not bound here, so the numbers do not run on.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::requiredMainLevelCopy>(6), Col<&R::column8>(8),
      ColAt<&R::resourceLimits, 0>(9),   ColAt<&R::resourceLimits, 1>(10),
      ColAt<&R::resourceLimits, 2>(11),  Col<&R::battleCount>(14),
      ColAt<&R::values16to18, 0>(16),    ColAt<&R::values16to18, 1>(17),
      ColAt<&R::values16to18, 2>(18),    Col<&R::column20>(20),
      Col<&R::cappedPointsCap>(21),      Col<&R::column22>(22),
  };
  return columns;
}

template class BuildingLevelTableOf<MainBuildingLevelRow>;

}  // namespace game
