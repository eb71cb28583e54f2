/*
 * Binds columns 0, 1 and 2 to the level, experience and value of a row.
 */
#include "game/data/ClanLevelRow.h"

namespace game {

std::span<const TableColumn<ClanLevelRow>> ClanLevelRow::Columns() {
  using R = ClanLevelRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::level>(0),
      Col<&R::experience>(1),
      Col<&R::value>(2),
  };
  return columns;
}

}  // namespace game
