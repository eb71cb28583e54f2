/*
 * Collects cost entries into one list per group, with the group text as the map key. Columns 1 and
 * 3 have no binding.
 */
#include "game/data/rows/CostEntryRow.h"

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

std::span<const TableColumn<CostEntryRow>> CostEntryRow::Columns() {
  using R = CostEntryRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::group>(0), Col<&R::itemKey>(2), Col<&R::value2>(4),
                                               Col<&R::amount>(5)};
  return columns;
}

CostEntryTable::CostEntryTable() : TableDefinition(std::string(ResourceNames::kCostEntryTable)) {}

// Sums the lists, so skipped rows are not counted: rows of groups A, B, A and one without a group
// give 3.
size_t CostEntryTable::rowCount() const {
  size_t count = 0;
  for (const auto& [group, rows] : groups_) count += rows.size();
  return count;
}

void CostEntryTable::ParseRows(const DataTable& reader) {
  ForEachTableRow<CostEntryRow>(reader, [this](std::shared_ptr<CostEntryRow> row, int32_t) {
    if (row->group.empty()) return;
    // A copy, so the row keeps its own group text when the key is moved into the map.
    std::string group = row->group;
    groups_.try_emplace(std::move(group)).first->second.push_back(std::move(row));
  });
}

}  // namespace game
