#pragma once
// Item affixes: the second part of a two-part item, with the base's value
// added to its own and a description formatted with the base's decimal.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ItemAffixRow {
  int32_t id = 0;
  std::string nameKey;         // localized
  int32_t value = 0;           // the base's column 2 is added to it
  std::string descriptionKey;  // localized, one format item
  int32_t column4 = 0;

  const std::string& GetName() const;
  const std::string& GetDescription() const;
  static std::span<const TableColumn<ItemAffixRow>> Columns();
};

class ItemAffixTable : public KeyedTable<ItemAffixRow, &ItemAffixRow::id> {
 public:
  ItemAffixTable();
  ~ItemAffixTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ItemAffixRow, &ItemAffixRow::id>;

}  // namespace game
