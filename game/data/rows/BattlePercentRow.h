#pragma once
// Percentages by a key value that scale battle amounts, a list in file
// order (the first row of a value wins).

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct BattlePercentRow {
  int32_t value = 0;
  int32_t percent = 0;

  static std::span<const TableColumn<BattlePercentRow>> Columns();
};

class BattlePercentTable : public RowListTable<BattlePercentRow> {
 public:
  BattlePercentTable();
  ~BattlePercentTable() override;

  // The first row's percentage for the value; `defaultPercent` (the game
  // constant ResultPercent) when no row has it.
  int32_t GetPercent(int32_t value, int32_t defaultPercent) const {
    auto row = FindFirst([value](const BattlePercentRow& r) { return r.value == value; });
    return row ? row->percent : defaultPercent;
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<BattlePercentRow>;

}  // namespace game
