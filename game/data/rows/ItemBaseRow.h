#pragma once
// Item bases: the first part of a two-part item (an item names one base row
// and one affix row, ItemAffixRow), with its main name and values. The row
// also keeps its 1-based position in the file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ItemBaseRow {
  // Between the two names in most languages.
  static constexpr std::string_view kNameSeparator = " ";

  int32_t id = 0;
  std::string nameKey;         // localized
  int32_t value = 0;           // added to the affix's value
  float reportedFloat = 0.0f;  // also formats the affix's description
  int32_t column4 = 0;
  int32_t reportedValue = 0;
  int32_t position = 0;  // 1-based, in the file

  const std::string& GetName() const;
  // An item's display name by language (ClientSettings' language number):
  // 5 the base then the affix with nothing between; 1, 2 and 3 the affix,
  // the separator, the base; any other the base, the separator, the affix.
  static std::string JoinNames(const std::string& baseName, const std::string& affixName, int32_t language);

  void AfterRead(const DataTable&, int32_t row) { position = row + 1; }
  static std::span<const TableColumn<ItemBaseRow>> Columns();
};

class ItemBaseTable : public KeyedTable<ItemBaseRow, &ItemBaseRow::id> {
 public:
  ItemBaseTable();
  ~ItemBaseTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ItemBaseRow, &ItemBaseRow::id>;

}  // namespace game
