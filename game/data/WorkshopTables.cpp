/*
 * Keeps two tables in one function static and loads each when a getter first needs it. The getters
 * all reach their table through Use, so the first call after Clear reads it afresh.
 */
#include "game/data/WorkshopTables.h"

namespace game {
namespace {

struct Tables {
  std::shared_ptr<CraftItemTable> craftItems;
  std::shared_ptr<InventoryCellTable> inventoryCells;
};

Tables& tables() {
  static Tables kept;
  return kept;
}

template <class Table>
Table& Use(std::shared_ptr<Table>& slot) {
  if (!slot) {
    slot = std::make_shared<Table>();
    slot->Load();
    slot->FinishLoad();
  }
  return *slot;
}

}  // namespace

std::shared_ptr<const CraftItemRow> WorkshopTables::GetCraftItemRow(int32_t id) {
  return Use(tables().craftItems).Find(id);
}

std::shared_ptr<const InventoryCellRow> WorkshopTables::GetInventoryCellRow(int32_t index) {
  const auto& rows = Use(tables().inventoryCells).rows();
  // The sign is tested before the cast because the size comparison is unsigned.
  return index >= 0 && static_cast<size_t>(index) < rows.size() ? rows[static_cast<size_t>(index)] : nullptr;
}

int32_t WorkshopTables::GetInventoryCellRowCount() {
  return static_cast<int32_t>(Use(tables().inventoryCells).rowCount());
}

int32_t WorkshopTables::GetFreeInventoryCellCount() { return Use(tables().inventoryCells).FreeCellCount(); }

// Drops only the table pointers; rows already handed out live on through their own shared
// pointers.
void WorkshopTables::Clear() { tables() = {}; }

}  // namespace game
