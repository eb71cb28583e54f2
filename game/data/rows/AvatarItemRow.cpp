/*
 * Lays out the three item columns and holds the single instantiation of the item list.
 */
#include "game/data/rows/AvatarItemRow.h"

namespace game {

std::span<const TableColumn<AvatarItemRow>> AvatarItemRow::Columns() {
  static constexpr TableColumn<AvatarItemRow> columns[] = {
      Col<&AvatarItemRow::id>(0),
      Col<&AvatarItemRow::avatarId>(1),
      Col<&AvatarItemRow::nameKey>(2),
  };
  return columns;
}

AvatarItemTable::AvatarItemTable() : RowListTable(std::string(ResourceNames::kAvatarItemTable)) {}
// Out of line, so the destructor is compiled beside that instantiation.
AvatarItemTable::~AvatarItemTable() = default;

template class RowListTable<AvatarItemRow>;

}  // namespace game
