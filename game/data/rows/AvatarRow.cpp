/*
 * Maps columns 0 to 2 onto an avatar's fields and holds the one explicit instantiation of its list
 * table that the header declares extern.
 */
#include "game/data/rows/AvatarRow.h"

namespace game {

std::span<const TableColumn<AvatarRow>> AvatarRow::Columns() {
  static constexpr TableColumn<AvatarRow> columns[] = {
      Col<&AvatarRow::id>(0),
      Col<&AvatarRow::imageName>(1),
      Col<&AvatarRow::nameKey>(2),
  };
  return columns;
}

AvatarTable::AvatarTable() : RowListTable(std::string(ResourceNames::kAvatarTable)) {}
AvatarTable::~AvatarTable() = default;

template class RowListTable<AvatarRow>;

}  // namespace game
