#pragma once
// The player's building levels: the levels tracked by building type (the
// main building's, type 1, above all) as the base stores them from the
// player's data, and the building level tables, one per building type (one
// shared by types 100 to 114), which the data registry reads and keeps
// (GameDataRegistry::GetLevelTable). The base's profile (PlayerProfile)
// keeps its work list beside them and hands its levels on to them.

#include <cstdint>
#include <memory>
#include <string_view>

#include "game/core/ModelBase.h"
#include "game/data/rows/BuildingLevelRow.h"

namespace game {

class BuildingLevels : public ModelBase {
 public:
  // Analytics attribute that follows the main building's level.
  static constexpr std::string_view kMainLevelAttribute = "main_building_level";

  static BuildingLevels& Instance() { return InstanceOf<BuildingLevels>(); }

  // A new login: the tracked levels of types 1, 8, 13 and 61 go; the
  // highest type-2 level stays.
  void Reset() override {
    mainBuildingLevel = 0;
    trackedLevel8_ = 0;
    trackedLevel13_ = 0;
    trackedLevel61_ = 0;
  }

  // Tracked levels: type 1 (the main building), 8 and 13 as last stored,
  // 2 and 61 the highest stored; other types keep nothing.
  void SetValue(int32_t type, int32_t level);
  int32_t GetValue(int32_t type) const;

  // Tracked level of type 1.
  int32_t mainBuildingLevel = 0;

  // The highest level of the type's level table; 0 for a type without a
  // table or without a building type row.
  static int32_t GetMaxLevel(int32_t type);
  // The type's row for a level; null for a level below 1 or above the maximum.
  static std::shared_ptr<const BuildingLevelRow> GetLevelRow(int32_t type, int32_t level);
  // The same row as its table's own row class (a capacity row, a main
  // building row, ...); null when the type's table holds another class.
  template <class Row>
  static std::shared_ptr<const Row> GetLevelRowOf(int32_t type, int32_t level) {
    if (level < 1) return nullptr;
    const auto* table = dynamic_cast<const BuildingLevelTableOf<Row>*>(LevelTable(type));
    return table != nullptr ? table->FindRow(level) : nullptr;
  }
  // The one table of types 100 to 114, read on first use under the name of
  // `type`'s row.
  static std::shared_ptr<BuildingLevelTable> GetSharedLevelTable(int32_t type);

 private:
  friend class ModelBase;
  BuildingLevels() = default;

  // The registry's table of the type (GameDataRegistry::GetLevelTable).
  static BuildingLevelTable* LevelTable(int32_t type);

  int32_t trackedLevel2_ = 0;
  int32_t trackedLevel8_ = 0;
  int32_t trackedLevel13_ = 0;
  int32_t trackedLevel61_ = 0;
};

}  // namespace game
