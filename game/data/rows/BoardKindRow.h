#pragma once
// The board's entry kinds by kind id: the first value of a kind's row is the
// map its board battles are fought on.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct BoardKindRow {
  int32_t id = 0;
  int32_t mapId = 0;
  static std::span<const TableColumn<BoardKindRow>> Columns();
};

class BoardKindTable : public RowListTable<BoardKindRow> {
 public:
  BoardKindTable();
  ~BoardKindTable() override;
  RowPtr FindById(int32_t id) const {
    return FindFirst([id](const BoardKindRow& row) { return row.id == id; });
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<BoardKindRow>;

}  // namespace game
