/*
 * Binds table columns 0 to 3 to a modifier row's fields.
 */
#include "game/data/BattleModifierRow.h"

namespace game {

std::span<const TableColumn<BattleModifierRow>> BattleModifierRow::Columns() {
  using R = BattleModifierRow;
  // Static, because the returned span only points at the array.
  static constexpr TableColumn<R> columns[] = {Col<&R::id>(0), Col<&R::offsetA>(1), Col<&R::offsetB>(2),
                                               Col<&R::scalePercent>(3)};
  return columns;
}

}  // namespace game
