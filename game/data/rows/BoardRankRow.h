#pragma once
// The board's side ranks 1 to 6: what a member of a side at that rank is
// rewarded with, as a factor of the stage's reward base.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct BoardRankRow {
  int32_t rank = 0;
  int32_t rewardFactor = 0;

  static std::span<const TableColumn<BoardRankRow>> Columns();
};

class BoardRankTable : public KeyedTable<BoardRankRow, &BoardRankRow::rank> {
 public:
  BoardRankTable();
  ~BoardRankTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BoardRankRow, &BoardRankRow::rank>;

}  // namespace game
