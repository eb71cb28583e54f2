#pragma once
// The rows of the board sub-window's score formula, a list in file order.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct BoardScoreRow {
  int32_t id = 0;
  int32_t column1 = 0;
  int32_t column2 = 0;
  int32_t column4 = 0;
  int32_t column5 = 0;
  static std::span<const TableColumn<BoardScoreRow>> Columns();
};

class BoardScoreTable : public RowListTable<BoardScoreRow> {
 public:
  BoardScoreTable();
  ~BoardScoreTable() override;
  RowPtr FindById(int32_t id) const {
    return FindFirst([id](const BoardScoreRow& row) { return row.id == id; });
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<BoardScoreRow>;

}  // namespace game
