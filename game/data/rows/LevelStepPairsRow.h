#pragma once
// Five pairs of values per (x, y): in use the highest main-building level
// and a step number.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct LevelStepPairsRow {
  static constexpr size_t kPairCount = 5;

  int32_t x = 0;
  int32_t y = 0;
  std::array<int32_t, kPairCount> firsts{};   // columns 2, 4, 6, 8, 10
  std::array<int32_t, kPairCount> seconds{};  // columns 3, 5, 7, 9, 11

  TablePairKey key() const { return {x, y}; }

  static std::span<const TableColumn<LevelStepPairsRow>> Columns();
};

class LevelStepPairsTable : public KeyedTable<LevelStepPairsRow, &LevelStepPairsRow::key> {
 public:
  LevelStepPairsTable();
  ~LevelStepPairsTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<LevelStepPairsRow, &LevelStepPairsRow::key>;

}  // namespace game
