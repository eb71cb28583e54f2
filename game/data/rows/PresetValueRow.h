#pragma once
// Values of the graded timed entries by level (grade): a name, three
// integers and the value the entry shows and sorts by.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct PresetValueRow {
  int32_t level = 0;
  std::string nameKey;  // localized
  int32_t firstInt = 0;
  float value = 0.0f;
  int32_t secondInt = 0;
  int32_t thirdInt = 0;

  static std::span<const TableColumn<PresetValueRow>> Columns();
};

class PresetValueTable : public KeyedTable<PresetValueRow, &PresetValueRow::level> {
 public:
  PresetValueTable();
  ~PresetValueTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<PresetValueRow, &PresetValueRow::level>;

}  // namespace game
