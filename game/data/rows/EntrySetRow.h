#pragma once
// Sets of board entries, grouped by hundreds of ids (the group is id / 100):
// each names its entries and the value it yields when all of them meet the
// condition.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct EntrySetRow {
  int32_t id = 0;
  int32_t column1 = 0;
  std::string text;              // shown by the entry board windows
  std::vector<int32_t> entries;  // column 3, split at ','
  int32_t value = 0;
  int32_t column5 = 0;

  static std::span<const TableColumn<EntrySetRow>> Columns();
};

class EntrySetTable : public KeyedTable<EntrySetRow, &EntrySetRow::id> {
 public:
  EntrySetTable();
  ~EntrySetTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<EntrySetRow, &EntrySetRow::id>;

}  // namespace game
