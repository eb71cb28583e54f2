#pragma once
// Competitive ranks, numbered from 1 in threshold order without gaps. The
// code text is the rank's name key; split at the key separator, its parts
// 2 and 3 are the digits of its RankTierRow.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct RankRow {
  int32_t index = 0;
  int32_t column1 = 0;
  int32_t column2 = 0;
  std::string code;
  int32_t threshold = 0;  // points
  int32_t column5 = 0;
  std::array<int32_t, 4> rewards{};  // columns 6 to 9
  int32_t column10 = 0;
  std::string column11;

  static std::span<const TableColumn<RankRow>> Columns();
};

class RankTable : public KeyedTable<RankRow, &RankRow::index> {
 public:
  RankTable();
  ~RankTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<RankRow, &RankRow::index>;

}  // namespace game
