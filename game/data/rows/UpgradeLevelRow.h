#pragma once
// Unit upgrade levels, one row per (track type, level): the per-level
// increments that unit statistics add up, and the upgrade's duration.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct UpgradeLevelRow {
  int32_t trackType = 0;  // a unit type id
  int32_t level = 0;      // 1, 2, ...
  float decimalIncrement = 0.0f;
  float secondaryIncrement = 0.0f;
  float primaryIncrement = 0.0f;
  int32_t column5 = 0;
  int32_t intIncrement1 = 0;
  int32_t intIncrement2 = 0;
  int32_t intIncrement3 = 0;
  int32_t column9 = 0;
  int32_t column10 = 0;
  int32_t column11 = 0;
  int32_t durationSeconds = 0;  // of the upgrade to this level
  int32_t column13 = 0;

  TablePairKey key() const { return {trackType, level}; }
  static std::span<const TableColumn<UpgradeLevelRow>> Columns();
};

class UpgradeLevelTable : public KeyedTable<UpgradeLevelRow, &UpgradeLevelRow::key> {
 public:
  UpgradeLevelTable();
  ~UpgradeLevelTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<UpgradeLevelRow, &UpgradeLevelRow::key>;

}  // namespace game
