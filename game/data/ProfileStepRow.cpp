/*
 * Binds table columns 0 and 1 to a row's step and value.
 */
#include "game/data/ProfileStepRow.h"

namespace game {

std::span<const TableColumn<ProfileStepRow>> ProfileStepRow::Columns() {
  // Static, because the returned span only points at the array.
  static constexpr TableColumn<ProfileStepRow> columns[] = {Col<&ProfileStepRow::step>(0),
                                                            Col<&ProfileStepRow::value>(1)};
  return columns;
}

}  // namespace game
