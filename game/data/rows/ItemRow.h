#pragma once
// Item definitions by id; a later row with the same id replaces the
// earlier one.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ItemRow {
  int32_t id = 0;
  int32_t reservedCommanderId = 0;  // above 0: only this commander may wear the item
  int32_t grantedSkillId = 0;       // above 0: the combat data id the item grants
  int32_t grade = 0;
  int32_t minimumValue = 0;
  int32_t highlightCount = 0;       // how many of the last stat entries a description highlights
  std::string nameKey;              // localized, also a format with a value
  std::string iconName;             // of the item-icon folder
  int32_t column10 = 0;

  static std::span<const TableColumn<ItemRow>> Columns();
};

class ItemTable : public KeyedTable<ItemRow, &ItemRow::id, DuplicateKeys::Replace> {
 public:
  ItemTable();
  ~ItemTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ItemRow, &ItemRow::id, DuplicateKeys::Replace>;

}  // namespace game
