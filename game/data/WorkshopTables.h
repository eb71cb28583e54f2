#pragma once
// The workshop's two tables of its own, the crafted item definitions and
// the inventory cells, each read on first use. The registry drops them with
// its own tables (GameDataRegistry::ResetRegistry).

#include <cstdint>
#include <memory>

#include "game/data/rows/CraftItemRow.h"
#include "game/data/rows/InventoryCellRow.h"

namespace game {

class WorkshopTables {
 public:
  static std::shared_ptr<const CraftItemRow> GetCraftItemRow(int32_t id);
  // The cell at a list index; null outside the table.
  static std::shared_ptr<const InventoryCellRow> GetInventoryCellRow(int32_t index);
  static int32_t GetInventoryCellRowCount();
  // One past the index of the last free cell; 0 when none is free.
  static int32_t GetFreeInventoryCellCount();
  static void Clear();
};

}  // namespace game
