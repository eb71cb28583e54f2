#pragma once
// The workshop's crafted item definitions: type 1 to 3, main effect, the
// description format (one placeholder per effect value) and the icon.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"

namespace game {

struct CraftItemRow {
  static constexpr std::string_view kTableName = "craft_items";

  int32_t id = 0;
  int32_t type = 0;  // 1, 2 or 3
  int32_t column2 = 0;
  int32_t mainEffectId = 0;    // an EffectTypeRow key
  std::string descriptionKey;  // localized, formatted with the effect values
  std::string iconName;        // of icon category 14

  static std::span<const TableColumn<CraftItemRow>> Columns();
};

class CraftItemTable : public KeyedTable<CraftItemRow, &CraftItemRow::id> {
 public:
  CraftItemTable();
  ~CraftItemTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<CraftItemRow, &CraftItemRow::id>;

}  // namespace game
