#pragma once
// The avatar items a store sells, one row per item in file order: the
// avatar each grants and its name; the look-up by id takes the first row
// with that id.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct AvatarItemRow {
  int32_t id = 0;
  int32_t avatarId = 0;  // the avatar's icon, by ResourceLoader::LoadAvatarIcon
  std::string nameKey;   // localized name

  static std::span<const TableColumn<AvatarItemRow>> Columns();
};

class AvatarItemTable : public RowListTable<AvatarItemRow> {
 public:
  AvatarItemTable();
  ~AvatarItemTable() override;

  RowPtr FindById(int32_t id) const {
    return FindFirst([id](const AvatarItemRow& row) { return row.id == id; });
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<AvatarItemRow>;

}  // namespace game
