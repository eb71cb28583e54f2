/*
 * Maps three grid columns to fields; the second kind's scale comes before the first's.
 */
#include "game/data/ViewScaleRow.h"

namespace game {

std::span<const TableColumn<ViewScaleRow>> ViewScaleRow::Columns() {
  using R = ViewScaleRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::id>(0), Col<&R::secondKindScale>(1), Col<&R::firstKindScale>(2)};
  return columns;
}

}  // namespace game
