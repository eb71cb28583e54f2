#pragma once
// The workshop's inventory cells, one row per cell in list order; a premium
// price of 0 or less makes the cell free.

#include <cstdint>
#include <span>
#include <string_view>

#include "game/data/RowListTable.h"

namespace game {

struct InventoryCellRow {
  static constexpr std::string_view kTableName = "inventory_cells";

  int32_t column0 = 0;
  int32_t premiumPrice = 0;

  static std::span<const TableColumn<InventoryCellRow>> Columns();
};

class InventoryCellTable : public RowListTable<InventoryCellRow> {
 public:
  InventoryCellTable();
  ~InventoryCellTable() override;

  // One past the index of the last free cell; 0 when none is free.
  int32_t FreeCellCount() const;
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<InventoryCellRow>;

}  // namespace game
