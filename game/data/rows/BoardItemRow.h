#pragma once
// The board's items by item id: a side that holds every entry an item
// names produces it, so many an hour, and the standings show its interval.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct BoardItemRow {
  int32_t id = 0;
  std::string nameKey;           // for LocalizedStringTable::GetTextByKey
  std::vector<int32_t> entries;  // split at ','
  int32_t amountPerHour = 0;
  int32_t intervalSeconds = 0;

  static std::span<const TableColumn<BoardItemRow>> Columns();
};

class BoardItemTable : public KeyedTable<BoardItemRow, &BoardItemRow::id> {
 public:
  BoardItemTable();
  ~BoardItemTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BoardItemRow, &BoardItemRow::id>;

}  // namespace game
