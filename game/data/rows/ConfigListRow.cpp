/*
 * Reads id and value pairs into a list addressed by position instead of by id.
 */
#include "game/data/rows/ConfigListRow.h"

#include <string>

namespace game {

std::span<const TableColumn<ConfigListRow>> ConfigListRow::Columns() {
  static constexpr TableColumn<ConfigListRow> columns[] = {Col<&ConfigListRow::id>(0), Col<&ConfigListRow::value>(1)};
  return columns;
}

ConfigListTable::ConfigListTable() : RowListTable(std::string(GetTableName())) {}
ConfigListTable::~ConfigListTable() = default;

// Positions here start at 0 but the boundary counts from 1, so with a boundary of 3, GetRow(3) is
// the first row after it.
ConfigListTable::RowPtr ConfigListTable::GetRow(int32_t position) const {
  if (position < 0 || position >= GetCount()) return nullptr;
  return rows()[static_cast<size_t>(position)];
}

template class RowListTable<ConfigListRow>;

}  // namespace game
