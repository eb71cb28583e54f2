#pragma once
// Tiers by point threshold, a list in file order.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct PointTierRow {
  int32_t tier = 0;       // the number the HUD shows
  int32_t threshold = 0;  // points
  int32_t column2 = 0;
  std::string column3;
  std::string column4;
  // Columns 5 to 7 each hold two integers separated by a comma; the one
  // after the comma is kept.
  std::array<int32_t, 3> values{};

  static std::span<const TableColumn<PointTierRow>> Columns();
};

class PointTierTable : public RowListTable<PointTierRow> {
 public:
  PointTierTable();
  ~PointTierTable() override;

  // The row at a 1-based index; nullptr outside 1..count.
  RowPtr GetByIndex(int32_t index) const;
  // The first row whose threshold is above the points; the last row when
  // none is (nullptr for an empty table).
  RowPtr GetForPoints(int32_t points) const;
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<PointTierRow>;

}  // namespace game
