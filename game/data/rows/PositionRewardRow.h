#pragma once
// The premium reward of each finished-season position of the wave-defence
// ranking, one row per position in file order (position 1 first).

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct PositionRewardRow {
  int32_t position = 0;
  int32_t reward = 0;

  static std::span<const TableColumn<PositionRewardRow>> Columns();
};

class PositionRewardTable : public RowListTable<PositionRewardRow> {
 public:
  PositionRewardTable();
  ~PositionRewardTable() override;

  // The reward of the row at a 1-based position; 0 when there is none.
  int32_t GetRewardAt(int32_t position) const {
    if (position < 1 || static_cast<size_t>(position) > rows().size()) return 0;
    return rows()[static_cast<size_t>(position - 1)]->reward;
  }
  int32_t count() const { return static_cast<int32_t>(rows().size()); }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<PositionRewardRow>;

}  // namespace game
