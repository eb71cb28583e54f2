#pragma once
// Text-keyed options: a name, a number option and two switches read from
// two JSON object cells.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct KeyedOptionRow {
  // Keys of the JSON cells: the number option and the first switch in
  // column 3, the second switch's mark in column 4.
  static constexpr std::string_view kOptionKey = "option";
  static constexpr std::string_view kSwitchKey = "switch";
  static constexpr std::string_view kMarkKey = "mark";
  static constexpr int32_t kNoOption = -1;

  std::string key;
  std::string nameKey;  // localized
  std::string column2;
  int32_t numberOption = kNoOption;
  bool firstSwitch = false;   // the switch value is 1
  bool secondSwitch = false;  // column 4 holds the mark key

  const std::string& GetName() const;
  // Reads the JSON cells: a value under the option or switch key that is
  // not text, or text that is not a decimal integer, throws TableParseError.
  void AfterRead(const DataTable& table, int32_t row);
  static std::span<const TableColumn<KeyedOptionRow>> Columns();
};

class KeyedOptionTable : public KeyedTable<KeyedOptionRow, &KeyedOptionRow::key> {
 public:
  KeyedOptionTable();
  ~KeyedOptionTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<KeyedOptionRow, &KeyedOptionRow::key>;

}  // namespace game
