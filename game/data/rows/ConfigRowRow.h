#pragma once
// Rows of three integers and two texts by id, read by a feature service and
// its screens: the third integer names a feature service row, the second
// text an icon.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ConfigRowRow {
  int32_t id = 0;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t serviceRowId = 0;
  std::string text;
  std::string iconName;

  static std::span<const TableColumn<ConfigRowRow>> Columns();
};

// A repeated id keeps the first row (the later one is logged and dropped).
class ConfigRowTable : public KeyedTable<ConfigRowRow, &ConfigRowRow::id, DuplicateKeys::KeepFirst> {
 public:
  ConfigRowTable();
  ~ConfigRowTable() override;

  static std::string_view GetTableName() { return ResourceNames::kConfigRowTable; }
  RowPtr GetRow(int32_t id) const { return Find(id); }

 protected:
  void ParseRows(const DataTable& reader) override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ConfigRowRow, &ConfigRowRow::id, DuplicateKeys::KeepFirst>;

}  // namespace game
