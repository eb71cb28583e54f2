/*
 * Binds the five cells of a buff task, an id and four text keys. The keys are stored unresolved,
 * so the localized texts must be looked up by the user.
 */
#include "game/data/rows/BuffTaskRow.h"

namespace game {

std::span<const TableColumn<BuffTaskRow>> BuffTaskRow::Columns() {
  using R = BuffTaskRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0), Col<&R::nameKey>(1), Col<&R::descriptionKey>(2), Col<&R::firstArgumentKey>(3),
      Col<&R::secondArgumentKey>(4),
  };
  return columns;
}

BuffTaskTable::BuffTaskTable() : KeyedTable(std::string(ResourceNames::kBuffTaskTable)) {}
BuffTaskTable::~BuffTaskTable() = default;

template class KeyedTable<BuffTaskRow, &BuffTaskRow::id>;

}  // namespace game
