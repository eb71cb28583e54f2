#pragma once
// A commander's two rank bonuses at a rank and rank level, by the bonus class
// of its definition row; each bonus has two parts in hundredths of a percent.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

struct RankBonusRow {
  int32_t bonusClass = 0;
  int32_t rank = 0;
  int32_t rankLevel = 0;
  int32_t part1a = 0;
  int32_t part1b = 0;
  int32_t part2a = 0;
  int32_t part2b = 0;

  int32_t Bonus1() const { return part1a + part1b; }
  int32_t Bonus2() const { return part2a + part2b; }
  std::string key() const { return JoinKey(bonusClass, rank, rankLevel); }
  static std::span<const TableColumn<RankBonusRow>> Columns();
};

class RankBonusTable : public KeyedTable<RankBonusRow, &RankBonusRow::key> {
 public:
  RankBonusTable();
  ~RankBonusTable() override;
  RowPtr GetRow(int32_t bonusClass, int32_t rank, int32_t rankLevel) const {
    return Find(JoinKey(bonusClass, rank, rankLevel));
  }
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<RankBonusRow, &RankBonusRow::key>;

}  // namespace game
