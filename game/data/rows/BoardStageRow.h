#pragma once
// The stages of the entry board, a list in file order.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct BoardStageRow {
  int32_t id = 0;
  std::array<int32_t, 3> values{};  // columns 1 to 3
  float factor = 0.0f;              // of the rating formula
  int32_t column11 = 0;
  static std::span<const TableColumn<BoardStageRow>> Columns();
};

class BoardStageTable : public RowListTable<BoardStageRow> {
 public:
  BoardStageTable();
  ~BoardStageTable() override;
  RowPtr FindById(int32_t id) const {
    return FindFirst([id](const BoardStageRow& row) { return row.id == id; });
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<BoardStageRow>;

}  // namespace game
