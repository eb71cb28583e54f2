#pragma once
// Building and placeable object types: names, model, catalogue category,
// kind, footprint, the file of the type's level table and how many objects
// of the type each main-building level allows. The table also keeps one
// list per catalogue category (0..7), in file order.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/ResourceNames.h"

namespace game {

struct BuildingFootprint {
  int32_t width = 0;
  int32_t height = 0;
};

struct BuildingTypeRow {
  static constexpr int kCategoryCount = 8;
  static constexpr int kLimitLevels = 13;
  // Shown when the localized name or action text is shorter than 2 characters.
  static constexpr std::string_view kNameFallback = "???";
  static constexpr std::string_view kActionFallback = "...";
  // Put after the name key to make the key of the action text.
  static constexpr std::string_view kActionKeySuffix = "_action";

  int32_t id = 0;  // 1: the main building
  std::string nameKey;
  std::string modelName;
  int32_t category = 0;    // catalogue category 0..7
  BuildingKind kind = BuildingKind::None;
  int32_t objectCode = 0;  // how the scene object is made; 7 also formats the description
  BuildingFootprint footprint;
  bool contextFlag = false;
  std::string descriptionKey;
  bool upgradable = false;
  std::string levelTableName;
  std::vector<int16_t> allowedCounts;  // at main-building levels 1..13
  int32_t displayCode = 0;             // catalogue: 10 left out of the count, 1 marked
  int32_t unlockLevel = 0;             // first level allowing one, 0 when none does

  std::string GetName() const;
  std::string GetActionText() const;
  // The name of all buildings of the type together ("boost all" names it):
  // the type's action text.
  std::string GetGroupName() const { return GetActionText(); }
  // The localized description. (Object code 7 formats it with the value of
  // the type's level-1 row once the building level tables exist.)
  const std::string& GetDescription() const;

  void AfterRead(const DataTable& table, int32_t row);
  static std::span<const TableColumn<BuildingTypeRow>> Columns();
};

class BuildingTypeTable : public KeyedTable<BuildingTypeRow, &BuildingTypeRow::id> {
 public:
  BuildingTypeTable();
  ~BuildingTypeTable() override;

  // The rows of a category in file order; empty for a category outside 0..7.
  const std::vector<RowPtr>& RowsOfCategory(int32_t category) const;

 protected:
  void OnRowStored(const RowPtr& row) override;

 private:
  std::array<std::vector<RowPtr>, BuildingTypeRow::kCategoryCount> byCategory_;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BuildingTypeRow, &BuildingTypeRow::id>;

}  // namespace game
