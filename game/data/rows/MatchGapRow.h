#pragma once
// One value per gap of the match status window.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct MatchGapRow {
  int32_t gap = 0;
  int32_t value = 0;

  static std::span<const TableColumn<MatchGapRow>> Columns();
};

class MatchGapTable : public KeyedTable<MatchGapRow, &MatchGapRow::gap> {
 public:
  MatchGapTable();
  ~MatchGapTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<MatchGapRow, &MatchGapRow::gap>;

}  // namespace game
