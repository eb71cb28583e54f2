/*
 * Loads inbox rewards in two stages: the column list fills the first four fields, then AfterRead
 * adds the name key and icon where the table has those columns.
 */
#include "game/data/rows/InboxRow.h"

#include "game/core/LocalizedStringTable.h"

namespace game {

std::span<const TableColumn<InboxRow>> InboxRow::Columns() {
  using R = InboxRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::rewardId>(0),
      Col<&R::groupId>(1),
      Col<&R::refresh>(2),
      Col<&R::roster>(3),
  };
  return columns;
}

void InboxRow::AfterRead(const DataTable& table, int32_t row) {
  // Each column has its own check, so a table of five columns sets the name key and leaves the
  // icon name empty.
  if (table.columnCount() > 4) nameKey = table.GetString(row, 4);
  if (table.columnCount() > 5) iconName = table.GetString(row, 5);
}

const std::string& InboxRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }

InboxTable::InboxTable() : KeyedTable(std::string(ResourceNames::kInboxTable)) {}
InboxTable::~InboxTable() = default;

template class KeyedTable<InboxRow, &InboxRow::rewardId>;

}  // namespace game
