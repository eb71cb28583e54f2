#pragma once
// The entry board's rows by board id, a list in file order.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct BoardEntryRow {
  int32_t id = 0;
  int32_t column1 = 0;
  float column2 = 0.0f;
  int32_t gradeOffset = 0;  // added to an entry's level value to make its grade
  float factor = 0.0f;      // column 7: also the production factor of the board's items
  float column10 = 0.0f;    // the standings' member reward factor
  int32_t column12 = 0;     // the standings' share pool
  static std::span<const TableColumn<BoardEntryRow>> Columns();
};

class BoardEntryTable : public RowListTable<BoardEntryRow> {
 public:
  BoardEntryTable();
  ~BoardEntryTable() override;
  RowPtr FindById(int32_t id) const {
    return FindFirst([id](const BoardEntryRow& row) { return row.id == id; });
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<BoardEntryRow>;

}  // namespace game
