/*
 * Maps columns 0 to 2 to a step, its requirement and its icon; the table is keyed by step.
 */
#include "game/data/rows/ProgressStepRow.h"

namespace game {

std::span<const TableColumn<ProgressStepRow>> ProgressStepRow::Columns() {
  using R = ProgressStepRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::step>(0), Col<&R::requirement>(1), Col<&R::iconName>(2)};
  return columns;
}

ProgressStepTable::ProgressStepTable() : KeyedTable(std::string(ResourceNames::kProgressStepTable)) {}
ProgressStepTable::~ProgressStepTable() = default;

// Without this line the header's extern declaration has no definition to link to.
template class KeyedTable<ProgressStepRow, &ProgressStepRow::step>;

}  // namespace game
