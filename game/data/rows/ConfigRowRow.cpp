/*
 * Binds columns 0 to 5 to a row found by id, and reports how many rows were lost to repeated ids
 * once the parse is done.
 */
#include "game/data/rows/ConfigRowRow.h"

#include "game/core/DebugLog.h"
#include "game/data/DataTable.h"

namespace game {

std::span<const TableColumn<ConfigRowRow>> ConfigRowRow::Columns() {
  static constexpr TableColumn<ConfigRowRow> columns[] = {
      Col<&ConfigRowRow::id>(0),           Col<&ConfigRowRow::value1>(1), Col<&ConfigRowRow::value2>(2),
      Col<&ConfigRowRow::serviceRowId>(3), Col<&ConfigRowRow::text>(4),   Col<&ConfigRowRow::iconName>(5)};
  return columns;
}

ConfigRowTable::ConfigRowTable() : KeyedTable(std::string(GetTableName())) {}
ConfigRowTable::~ConfigRowTable() = default;

void ConfigRowTable::ParseRows(const DataTable& reader) {
  KeyedTable::ParseRows(reader);
  // Must follow the base parse, which fills the table that rowCount() measures. Ten rows read with
  // eight distinct ids leave 2 dropped, logged as one message for the whole table.
  const auto dropped = static_cast<size_t>(reader.rowCount()) - rowCount();
  if (dropped > 0) {
    DebugLog::Error(std::string(GetTableName()) + ": " + std::to_string(dropped) +
                    " rows repeat an earlier id; the first row of each id is kept");
  }
}

template class KeyedTable<ConfigRowRow, &ConfigRowRow::id, DuplicateKeys::KeepFirst>;

}  // namespace game
