#pragma once
// The statistics a building's level rows do not carry, by building type and
// level: the values the upgrade window shows for statistics 12, 17 to 20, 23
// and 24 (the main building's 17, the clan building's 12 and 23, the
// commander post's 18, the drop point's 19 and 24, the item slots' 20 and
// 19). A statistic the row does not give reads 0. Beside them the second
// build duration, which replaces the level row's in the catalogue when it
// is above 0.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

struct BuildingStatRow {
  int32_t buildingType = 0;
  int32_t level = 0;
  int32_t stat12 = 0;
  int32_t stat17 = 0;
  int32_t stat18 = 0;
  int32_t stat19 = 0;
  int32_t stat20 = 0;
  int32_t stat23 = 0;
  int32_t stat24 = 0;
  int32_t secondDurationSeconds = 0;

  // The value of statistic `code`; 0 for a code the table has no column for.
  int32_t Value(int32_t code) const;

  std::string key() const { return JoinKey(buildingType, level); }
  static std::span<const TableColumn<BuildingStatRow>> Columns();
};

class BuildingStatTable : public KeyedTable<BuildingStatRow, &BuildingStatRow::key> {
 public:
  BuildingStatTable();
  ~BuildingStatTable() override;
  RowPtr GetRow(int32_t buildingType, int32_t level) const { return Find(JoinKey(buildingType, level)); }
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BuildingStatRow, &BuildingStatRow::key>;

}  // namespace game
