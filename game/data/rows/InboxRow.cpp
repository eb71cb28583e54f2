#include "game/data/rows/InboxRow.h"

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

InboxTable::InboxTable() : KeyedTable(std::string(ResourceNames::kInboxTable)) {}
InboxTable::~InboxTable() = default;

template class KeyedTable<InboxRow, &InboxRow::rewardId>;

}  // namespace game
