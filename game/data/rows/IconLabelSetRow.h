#pragma once
// Four (icon, label) pairs per id, shown by a popup and the owned-item
// upgrade window.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct IconLabelSetRow {
  int32_t id = 0;
  int32_t column3 = 0;
  std::array<std::string, 4> texts;      // columns 4 to 7
  std::array<std::string, 4> iconNames;  // columns 10, 12, 14, 16 (icon category 14)
  std::array<std::string, 4> labelKeys;  // columns 11, 13, 15, 17, localized

  static std::span<const TableColumn<IconLabelSetRow>> Columns();
};

class IconLabelSetTable : public KeyedTable<IconLabelSetRow, &IconLabelSetRow::id> {
 public:
  IconLabelSetTable();
  ~IconLabelSetTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<IconLabelSetRow, &IconLabelSetRow::id>;

}  // namespace game
