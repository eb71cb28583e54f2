/*
 * Maps columns 0 and 1 to a step and its value and names the resource of the list table.
 */
#include "game/data/rows/ProfileStepRow.h"

namespace game {

std::span<const TableColumn<ProfileStepRow>> ProfileStepRow::Columns() {
  // Static, because the returned span only points at this array.
  static constexpr TableColumn<ProfileStepRow> columns[] = {Col<&ProfileStepRow::step>(0),
                                                            Col<&ProfileStepRow::value>(1)};
  return columns;
}

ProfileStepTable::ProfileStepTable() : RowListTable(std::string(ResourceNames::kProfileStepTable)) {}
ProfileStepTable::~ProfileStepTable() = default;

template class RowListTable<ProfileStepRow>;

}  // namespace game
