/*
 * Binds table columns 0 and 1 to the row's id and bonusGroup fields by position.
 */
#include "game/data/EffectTypeRow.h"

namespace game {

std::span<const TableColumn<EffectTypeRow>> EffectTypeRow::Columns() {
  using R = EffectTypeRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),
      Col<&R::bonusGroup>(1),
  };
  return columns;
}

}  // namespace game
