#pragma once
// Two values per (first key, second key) of the match windows, found by the
// text key "first_second".

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

struct MatchPairRow {
  int32_t first = 0;
  int32_t second = 0;
  int32_t value1 = 0;
  int32_t value2 = 0;

  std::string key() const { return JoinKey(first, second); }
  static std::span<const TableColumn<MatchPairRow>> Columns();
};

class MatchPairTable : public KeyedTable<MatchPairRow, &MatchPairRow::key> {
 public:
  MatchPairTable();
  ~MatchPairTable() override;
  RowPtr GetRow(int32_t first, int32_t second) const { return Find(JoinKey(first, second)); }
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<MatchPairRow, &MatchPairRow::key>;

}  // namespace game
