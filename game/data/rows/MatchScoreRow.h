#pragma once
// Four values per (first key, second key) of the match windows; a pair met
// again overwrites the earlier values.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

struct MatchScoreRow {
  int32_t first = 0;
  int32_t second = 0;
  std::array<int32_t, 4> values{};  // columns 2 to 5

  static std::span<const TableColumn<MatchScoreRow>> Columns();
};

class MatchScoreTable
    : public TwoLevelTable<MatchScoreRow, &MatchScoreRow::first, &MatchScoreRow::second, DuplicateKeys::Replace> {
 public:
  MatchScoreTable();
  ~MatchScoreTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class TwoLevelTable<MatchScoreRow, &MatchScoreRow::first, &MatchScoreRow::second, DuplicateKeys::Replace>;

}  // namespace game
