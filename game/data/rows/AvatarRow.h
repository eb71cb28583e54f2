#pragma once
// The player avatars, one row per avatar in file order; the look-up by id
// takes the first row with that id.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct AvatarRow {
  int32_t id = 0;
  std::string imageName;  // loaded by ResourceLoader::LoadAvatarIcon
  std::string nameKey;    // localized name

  static std::span<const TableColumn<AvatarRow>> Columns();
};

class AvatarTable : public RowListTable<AvatarRow> {
 public:
  AvatarTable();
  ~AvatarTable() override;

  RowPtr FindById(int32_t id) const {
    return FindFirst([id](const AvatarRow& row) { return row.id == id; });
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<AvatarRow>;

}  // namespace game
