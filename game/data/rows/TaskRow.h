#pragma once
// The tasks of the meta-game task windows.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct TaskRow {
  int32_t id = 0;
  std::string nameKey;         // localized
  std::string descriptionKey;  // localized, formatted with the target value
  std::string column3;
  int32_t column4 = 0;
  int32_t column5 = 0;  // compared by the task list window
  int32_t targetValue = 0;
  int32_t column7 = 0;
  int32_t column8 = 0;

  static std::span<const TableColumn<TaskRow>> Columns();
};

class TaskTable : public KeyedTable<TaskRow, &TaskRow::id> {
 public:
  TaskTable();
  ~TaskTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<TaskRow, &TaskRow::id>;

}  // namespace game
