#pragma once
// The daily tasks of the buff window: name and description texts and the two texts the description is formatted with.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct BuffTaskRow {
  int32_t id = 0;  // task id
  std::string nameKey;         // localized
  std::string descriptionKey;  // localized: {0} the target count, {1} and {2} the argument texts
  std::string firstArgumentKey;   // localized
  std::string secondArgumentKey;  // localized

  static std::span<const TableColumn<BuffTaskRow>> Columns();
};

class BuffTaskTable : public KeyedTable<BuffTaskRow, &BuffTaskRow::id> {
 public:
  BuffTaskTable();
  ~BuffTaskTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BuffTaskRow, &BuffTaskRow::id>;

}  // namespace game
