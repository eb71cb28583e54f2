#pragma once
// One level of a commander's slot level file (one file per commander id 1
// to 16): the level (column 13, the key), its kind and its value, and the
// skill slot's two aura descriptions (columns 14 to 21: each a kind, the
// combat data entry and level of its buff, and a radius). The unit slot
// table reads them through CommanderLevelTableRegistry.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"

namespace game {

struct CommanderSlotLevelRow {
  int32_t level = 0;
  int32_t kind = 0;
  int32_t value = 0;
  // A description without a combat data entry (0) hands out no buff.
  struct AuraColumns {
    int32_t kind = 0;
    int32_t buffEntry = 0;
    int32_t buffLevel = 0;
    float radius = 0.0f;
  };
  AuraColumns aura1;
  AuraColumns aura2;

  static std::span<const TableColumn<CommanderSlotLevelRow>> Columns();
  void AfterRead(const DataTable& table, int32_t row);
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
