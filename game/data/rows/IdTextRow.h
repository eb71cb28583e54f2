#pragma once
// One text per id; a later row with the same id replaces the earlier one.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct IdTextRow {
  int32_t id = 0;
  std::string text;

  static std::span<const TableColumn<IdTextRow>> Columns();
};

class IdTextTable : public KeyedTable<IdTextRow, &IdTextRow::id, DuplicateKeys::Replace> {
 public:
  IdTextTable();
  ~IdTextTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<IdTextRow, &IdTextRow::id, DuplicateKeys::Replace>;

}  // namespace game
