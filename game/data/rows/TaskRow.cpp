/*
 * Maps nine columns to a task, keyed by id; columns 1 and 2 hold localization keys, not finished
 * text, and column 6 the target value put into the description.
 */
#include "game/data/rows/TaskRow.h"

namespace game {

std::span<const TableColumn<TaskRow>> TaskRow::Columns() {
  using R = TaskRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),          Col<&R::nameKey>(1), Col<&R::descriptionKey>(2),
      Col<&R::column3>(3),     Col<&R::column4>(4), Col<&R::column5>(5),
      Col<&R::targetValue>(6), Col<&R::column7>(7), Col<&R::column8>(8),
  };
  return columns;
}

TaskTable::TaskTable() : KeyedTable(std::string(ResourceNames::kTaskTable)) {}
TaskTable::~TaskTable() = default;

template class KeyedTable<TaskRow, &TaskRow::id>;

}  // namespace game
