#pragma once
// The rewards of the reward inbox, keyed by their text id in table order:
// the inbox group of the store packages that unlock each, and whether the
// inbox is asked for again after another group's purchase (refresh) and the
// commander roster after a claim (roster). The inbox window shows a reward
// by its name and icon and sells it: the group is the id of the store
// package that sells the reward, and a reward of the refresh kind is the
// one obtained in the catalogue instead.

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
  // Columns 4 and 5, empty in tables without them.
  std::string nameKey;  // localized
  std::string iconName;

  // The store package that sells the reward; -1 for none.
  int32_t PackageId() const { return groupId; }
  // Obtained in the catalogue window rather than bought here.
  bool InCatalogue() const { return refresh; }
  const std::string& GetName() const;

  void AfterRead(const DataTable& table, int32_t row);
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
