/*
 * Binds the four fixed cells of a buff type through Columns(), and leaves the two optional ones to
 * AfterRead.
 */
#include "game/data/rows/BuffTypeRow.h"

namespace game {

std::span<const TableColumn<BuffTypeRow>> BuffTypeRow::Columns() {
  using R = BuffTypeRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0), Col<&R::nameKey>(1), Col<&R::iconName>(2), Col<&R::descriptionKey>(3),
  };
  return columns;
}

void BuffTypeRow::AfterRead(const DataTable& table, int32_t row) {
  constexpr int32_t kLevelColumn = 4;
  constexpr int32_t kKindColumn = 5;
  // The count is tested first so that a missing column is not read. With five columns, column 4 is
  // read but kind keeps its 0; an empty cell also keeps the default.
  if (table.columnCount() > kLevelColumn && !table.GetString(row, kLevelColumn).empty()) {
    levelValue = table.GetInt(row, kLevelColumn);
  }
  if (table.columnCount() > kKindColumn && !table.GetString(row, kKindColumn).empty()) {
    kind = table.GetInt(row, kKindColumn);
  }
}

BuffTypeTable::BuffTypeTable() : KeyedTable(std::string(ResourceNames::kBuffTypeTable)) {}
BuffTypeTable::~BuffTypeTable() = default;

template class KeyedTable<BuffTypeRow, &BuffTypeRow::id>;

}  // namespace game
