#pragma once
// Ten values by grade per (first key, second key), a list in file order
// (the first row of a pair wins).

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct EntryGradeValueRow {
  int32_t first = 0;
  int32_t second = 0;
  // Grades 4 and below, 5, 6, ..., 12, and 13 and above.
  std::array<int32_t, 10> values{};

  int32_t ValueForGrade(int32_t grade) const {
    if (grade <= 4) return values[0];
    return values[static_cast<size_t>(grade >= 13 ? 9 : grade - 4)];
  }
  static std::span<const TableColumn<EntryGradeValueRow>> Columns();
};

class EntryGradeValueTable : public RowListTable<EntryGradeValueRow> {
 public:
  EntryGradeValueTable();
  ~EntryGradeValueTable() override;
  RowPtr FindRow(int32_t first, int32_t second) const {
    return FindFirst([&](const EntryGradeValueRow& row) { return row.first == first && row.second == second; });
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<EntryGradeValueRow>;

}  // namespace game
