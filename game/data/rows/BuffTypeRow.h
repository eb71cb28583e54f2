#pragma once
// The kinds of timed buffs the server grants: the name, icon (category 30) and description texts of each.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct BuffTypeRow {
  int32_t id = 0;  // buff type
  std::string nameKey;         // localized
  std::string iconName;        // of icon category 30
  std::string descriptionKey;  // localized, formatted by the buff window
  // The bonus's level: the HUD marks a timed bonus above level 1. Column 4,
  // 0 where a table has no such column.
  int32_t levelValue = 0;
  // The bonus's kind (column 5, 0 where a table has none): the HUD's timer
  // names a kind-1 bonus by a caption of its own.
  int32_t kind = 0;

  static std::span<const TableColumn<BuffTypeRow>> Columns();
  void AfterRead(const DataTable& table, int32_t row);
};

class BuffTypeTable : public KeyedTable<BuffTypeRow, &BuffTypeRow::id> {
 public:
  BuffTypeTable();
  ~BuffTypeTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BuffTypeRow, &BuffTypeRow::id>;

}  // namespace game
