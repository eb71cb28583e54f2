#pragma once
// One commander's own level table, named by column 29 of its commander row:
// the stats, work duration, experience and bonus of each level. The table
// keeps its highest level, 1 before any row.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct CommanderLevelRow {
  int32_t level = 0;
  float stat1 = 0.0f;
  float stat2 = 0.0f;  // read by the battlefield set-up
  float stat3 = 0.0f;  // read by the battlefield set-up
  int32_t intStat = 0;
  float stat5 = 0.0f;
  int32_t durationSeconds = 0;  // of the work that brings the commander here
  int32_t experience = 0;       // required for this level
  int32_t levelBonus = 0;

  static std::span<const TableColumn<CommanderLevelRow>> Columns();
};

class CommanderLevelTable : public KeyedTable<CommanderLevelRow, &CommanderLevelRow::level> {
 public:
  // The creator names the file (SetTableName) before loading.
  CommanderLevelTable();
  ~CommanderLevelTable() override;
  int32_t maxLevel() const { return maxLevel_; }

 protected:
  void OnRowStored(const RowPtr& row) override { maxLevel_ = std::max(maxLevel_, row->level); }

 private:
  int32_t maxLevel_ = 1;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<CommanderLevelRow, &CommanderLevelRow::level>;

}  // namespace game
