#pragma once
// Values by building type, level and slot, found by the text key
// "type_level_slot".

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

struct BuildingSlotRow {
  int32_t id = 0;
  std::vector<int32_t> values;  // column 1, split at ','
  int32_t column2 = 0;
  int32_t buildingType = 0;
  int32_t level = 0;
  int32_t slot = 0;  // third key part
  int32_t durationSeconds = 0;
  int32_t column7 = 0;

  std::string key() const { return JoinKey(buildingType, level, slot); }
  static std::span<const TableColumn<BuildingSlotRow>> Columns();
};

class BuildingSlotTable : public KeyedTable<BuildingSlotRow, &BuildingSlotRow::key> {
 public:
  BuildingSlotTable();
  ~BuildingSlotTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BuildingSlotRow, &BuildingSlotRow::key>;

}  // namespace game
