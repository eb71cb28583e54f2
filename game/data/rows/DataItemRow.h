#pragma once
// Keyed items, one row per item key: the definitions that store, reward and
// inventory screens show by key.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"
#include "game/data/rows/ItemGroupingKind.h"
#include "game/data/rows/ItemType.h"

namespace game {

struct DataItemRow {
  std::string key;
  ItemType itemType{};
  std::string column2;
  std::string nameKey;  // localized
  std::string column4;
  std::string iconName;  // of icon category 14
  int32_t column6 = 0;
  bool firstSwitch = false;     // the cell 1
  std::vector<int32_t> values;  // column 8, split at ','
  int32_t column9 = 0;
  int32_t column11 = 0;
  int32_t column12 = 0;
  bool secondSwitch = false;  // the cell 1
  ItemGroupingKind groupingKind{};
  int32_t groupingValue = 0;
  int32_t column18 = 0;

  static std::span<const TableColumn<DataItemRow>> Columns();
};

class DataItemTable : public KeyedTable<DataItemRow, &DataItemRow::key> {
 public:
  DataItemTable();
  ~DataItemTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<DataItemRow, &DataItemRow::key>;

}  // namespace game
