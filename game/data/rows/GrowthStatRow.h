#pragma once
// Growth values of the commander growth model by category, rank and step,
// found by the text key "category_rank_step"; a later row with the same key
// replaces the earlier one.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

struct GrowthStatRow {
  int32_t category = 0;
  int32_t rank = 0;
  int32_t step = 0;
  int32_t column5 = 0;
  int32_t column6 = 0;
  int32_t column7 = 0;
  int32_t column8 = 0;

  std::string key() const { return JoinKey(category, rank, step); }
  static std::span<const TableColumn<GrowthStatRow>> Columns();
};

class GrowthStatTable : public KeyedTable<GrowthStatRow, &GrowthStatRow::key, DuplicateKeys::Replace> {
 public:
  GrowthStatTable();
  ~GrowthStatTable() override;
  RowPtr GetRow(int32_t category, int32_t rank, int32_t step) const { return Find(JoinKey(category, rank, step)); }
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<GrowthStatRow, &GrowthStatRow::key, DuplicateKeys::Replace>;

}  // namespace game
