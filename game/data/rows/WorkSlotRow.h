#pragma once
// One row per work slot the player can own (1, 2, 3, ...): the premium
// price of buying it and its icon.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct WorkSlotRow {
  int32_t number = 0;
  int32_t premiumPrice = 0;
  std::string iconName;  // loaded by ResourceLoader::LoadCategory24Icon

  static std::span<const TableColumn<WorkSlotRow>> Columns();
};

class WorkSlotTable : public KeyedTable<WorkSlotRow, &WorkSlotRow::number> {
 public:
  WorkSlotTable();
  ~WorkSlotTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<WorkSlotRow, &WorkSlotRow::number>;

}  // namespace game
