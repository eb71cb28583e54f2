/*
 * Binds columns 8 to 16, the ones special to these building types; AfterRead fills the shared
 * building-level columns through ReadSharedColumns.
 */
#include "game/data/rows/MultiValueLevelRow.h"

namespace game {

std::span<const TableColumn<MultiValueLevelRow>> MultiValueLevelRow::Columns() {
  using R = MultiValueLevelRow;
  static constexpr TableColumn<R> columns[] = {
      ColAt<&R::floats, 0>(8), ColAt<&R::floats, 1>(9), ColAt<&R::floats, 2>(10),
      ColAt<&R::ints, 0>(11),  ColAt<&R::ints, 1>(12),  ColAt<&R::ints, 2>(13),
      ColAt<&R::ints, 3>(14),  ColAt<&R::ints, 4>(15),  Col<&R::column16>(16),
  };
  return columns;
}

template class BuildingLevelTableOf<MultiValueLevelRow>;

}  // namespace game
