#pragma once
// The rewards of the reward inbox, keyed by their text id in table order:
// the inbox group of the store packages that unlock each, and whether the
// inbox is asked for again after another group's purchase (refresh) and the
// commander roster after a claim (roster).

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct InboxRow {
  std::string rewardId;
  int32_t groupId = -1;  // -1: no group
  bool refresh = false;
  bool roster = false;

  static std::span<const TableColumn<InboxRow>> Columns();
};

class InboxTable : public KeyedTable<InboxRow, &InboxRow::rewardId> {
 public:
  InboxTable();
  ~InboxTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<InboxRow, &InboxRow::rewardId>;

}  // namespace game
