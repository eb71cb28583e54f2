#pragma once
// Bonus item definitions: the kind of gain an item adds to (100, 300 and 500
// are resources 1, 2 and 3), the fixed amount and the percentage of the gain
// it adds, and the keys of its localized name and description.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct BonusItemRow {
  int32_t id = 0;
  int32_t kind = 0;
  std::string nameKey;
  std::string descriptionKey;
  float percent = 0.0f;
  // An integer cell, kept as a float.
  float base = 0.0f;
  std::string text;

  static std::span<const TableColumn<BonusItemRow>> Columns();
};

class BonusItemTable : public KeyedTable<BonusItemRow, &BonusItemRow::id> {
 public:
  BonusItemTable();
  ~BonusItemTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BonusItemRow, &BonusItemRow::id>;

}  // namespace game
