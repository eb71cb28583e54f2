#pragma once
// One level of a commander's slot level file (one file per commander id 1
// to 16): the level (column 13, the key), its kind and its value. The unit
// slot table reads them through CommanderLevelTableRegistry.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"

namespace game {

struct CommanderSlotLevelRow {
  int32_t level = 0;
  int32_t kind = 0;
  int32_t value = 0;

  static std::span<const TableColumn<CommanderSlotLevelRow>> Columns();
};

class CommanderSlotLevelTable : public KeyedTable<CommanderSlotLevelRow, &CommanderSlotLevelRow::level> {
 public:
  // The creator names the file (SetTableName) before loading.
  CommanderSlotLevelTable();
  ~CommanderSlotLevelTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<CommanderSlotLevelRow, &CommanderSlotLevelRow::level>;

}  // namespace game
