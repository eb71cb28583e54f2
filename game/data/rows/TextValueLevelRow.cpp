/*
 * Reads a level's own columns 8 to 10; AfterRead adds the columns shared by building levels.
 */
#include "game/data/rows/TextValueLevelRow.h"

namespace game {

std::span<const TableColumn<TextValueLevelRow>> TextValueLevelRow::Columns() {
  using R = TextValueLevelRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::value>(8),
      Col<&R::text1>(9),
      Col<&R::text2>(10),
  };
  return columns;
}

template class BuildingLevelTableOf<TextValueLevelRow>;

}  // namespace game
