#pragma once
// Four values per (x, y): in use the highest main-building level and a
// step number.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct LevelStepValueRow {
  int32_t x = 0;
  int32_t y = 0;
  std::array<int32_t, 4> values{};  // columns 2 to 5

  TablePairKey key() const { return {x, y}; }

  static std::span<const TableColumn<LevelStepValueRow>> Columns();
};

class LevelStepValueTable : public KeyedTable<LevelStepValueRow, &LevelStepValueRow::key> {
 public:
  LevelStepValueTable();
  ~LevelStepValueTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<LevelStepValueRow, &LevelStepValueRow::key>;

}  // namespace game
