#pragma once
// The boost table: the percent by which a running boost speeds up the unit
// production of a building type at a level. Rows stay in file order and a
// look-up takes the first row of the type and level.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct BoostRow {
  int32_t buildingType = 0;
  int32_t level = 0;
  int32_t percent = 0;

  static std::span<const TableColumn<BoostRow>> Columns();
};

class BoostTable : public RowListTable<BoostRow> {
 public:
  BoostTable();
  ~BoostTable() override;
  RowPtr FindRow(int32_t buildingType, int32_t level) const {
    return FindFirst([&](const BoostRow& row) { return row.buildingType == buildingType && row.level == level; });
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<BoostRow>;

}  // namespace game
