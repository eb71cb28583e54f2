#include "game/data/rows/BuffTypeRow.h"

namespace game {

std::span<const TableColumn<BuffTypeRow>> BuffTypeRow::Columns() {
  using R = BuffTypeRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0), Col<&R::nameKey>(1), Col<&R::iconName>(2), Col<&R::descriptionKey>(3),
  };
  return columns;
}

BuffTypeTable::BuffTypeTable() : KeyedTable(std::string(ResourceNames::kBuffTypeTable)) {}
BuffTypeTable::~BuffTypeTable() = default;

template class KeyedTable<BuffTypeRow, &BuffTypeRow::id>;

}  // namespace game
