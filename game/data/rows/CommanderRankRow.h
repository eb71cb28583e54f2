#pragma once
// Commander ranks with the highest level each rank allows. The table keeps
// its highest rank, 1 before any row.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct CommanderRankRow {
  int32_t rank = 0;
  int32_t column2 = 0;   // the wait after ranking up to this rank, seconds
  int32_t levelCap = 0;  // the highest commander level at this rank
  int32_t column4 = 0;   // the main-building level this rank asks

  static std::span<const TableColumn<CommanderRankRow>> Columns();
};

class CommanderRankTable : public KeyedTable<CommanderRankRow, &CommanderRankRow::rank> {
 public:
  CommanderRankTable();
  ~CommanderRankTable() override;
  int32_t maxRank() const { return maxRank_; }

 protected:
  void OnRowStored(const RowPtr& row) override { maxRank_ = std::max(maxRank_, row->rank); }

 private:
  int32_t maxRank_ = 1;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<CommanderRankRow, &CommanderRankRow::rank>;

}  // namespace game
