#pragma once
// A step function of the battle set-up: thresholds in ascending order, each
// with the value from that threshold on, kept in file order.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct BattleThresholdRow {
  int32_t threshold = 0;
  int32_t value = 0;

  static std::span<const TableColumn<BattleThresholdRow>> Columns();
};

class BattleThresholdTable : public RowListTable<BattleThresholdRow> {
 public:
  BattleThresholdTable();
  ~BattleThresholdTable() override;

  // The value of the last row, walking from the first, whose threshold does
  // not exceed `x`; the walk stops at the first larger threshold. 0 when the
  // first threshold is already larger.
  int32_t GetValue(int32_t x) const {
    int32_t value = 0;
    for (const RowPtr& row : rows()) {
      if (row->threshold > x) break;
      value = row->value;
    }
    return value;
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<BattleThresholdRow>;

}  // namespace game
