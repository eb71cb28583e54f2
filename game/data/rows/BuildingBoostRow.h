#pragma once
// The building boosts sold for premium currency: a row per option of a
// building type (or, for the paid lines, of the main building's level),
// found by its text key, the three key columns joined by kKeySeparator.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct BuildingBoostRow {
  static constexpr std::string_view kKeySeparator = "_";

  int32_t id = 0;  // sent with the purchase
  std::string buildingTypes;  // comma-separated
  int32_t value = 0;
  int32_t buildingType = 0;  // 0 for the paid lines
  int32_t level = 0;
  int32_t option = 0;  // 1 to 4
  int32_t durationSeconds = 0;
  int32_t price = 0;  // premium currency

  std::string Key() const;
  static std::span<const TableColumn<BuildingBoostRow>> Columns();
};

class BuildingBoostTable : public RowListTable<BuildingBoostRow> {
 public:
  BuildingBoostTable();
  ~BuildingBoostTable() override;

  RowPtr FindByKey(std::string_view key) const {
    return FindFirst([key](const BuildingBoostRow& row) { return row.Key() == key; });
  }
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<BuildingBoostRow>;

}  // namespace game
