/*
 * Binds table columns 0 to 2 to an avatar row's id, imageName and nameKey.
 */
#include "game/data/AvatarRow.h"

namespace game {

std::span<const TableColumn<AvatarRow>> AvatarRow::Columns() {
  static constexpr TableColumn<AvatarRow> columns[] = {
      Col<&AvatarRow::id>(0),
      Col<&AvatarRow::imageName>(1),
      Col<&AvatarRow::nameKey>(2),
  };
  return columns;
}

}  // namespace game
