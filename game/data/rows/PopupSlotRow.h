#pragma once
// One value per popup slot number (1, 2, 3, ...).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct PopupSlotRow {
  int32_t slot = 0;
  int32_t value = 0;  // formatted into text 3919 for the slot's label

  static std::span<const TableColumn<PopupSlotRow>> Columns();
};

class PopupSlotTable : public KeyedTable<PopupSlotRow, &PopupSlotRow::slot> {
 public:
  PopupSlotTable();
  ~PopupSlotTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<PopupSlotRow, &PopupSlotRow::slot>;

}  // namespace game
