/*
 * Reads two view scales per id; the second kind's scale sits in column 1 and the first kind's in
 * column 2.
 */
#include "game/data/rows/ViewScaleRow.h"

namespace game {

std::span<const TableColumn<ViewScaleRow>> ViewScaleRow::Columns() {
  using R = ViewScaleRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::id>(0), Col<&R::secondKindScale>(1), Col<&R::firstKindScale>(2)};
  return columns;
}

ViewScaleTable::ViewScaleTable() : KeyedTable(std::string(ResourceNames::kViewScaleTable)) {}
ViewScaleTable::~ViewScaleTable() = default;

template class KeyedTable<ViewScaleRow, &ViewScaleRow::id>;

}  // namespace game
