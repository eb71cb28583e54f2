#pragma once
// Test support only: the built-in bundle 0 with the level rows of a small
// base, read by the registry. Type 1 is the main building (kind 1): level 1
// limits 1000 / 2000 / 3000 with capped points 40, level 2 1500 / 2000 /
// 3500 with 60. Type 11 is a storage (kind 4) of resource 1 holding 500 at
// level 1 and 800 at level 2. The demo's constants and battle tables come
// with them.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/FileIO.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/data/MapObjectData.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"

namespace game::testing {

// A row of n cells holding "0" but the given ones.
inline std::vector<std::string> CellRow(size_t n, std::initializer_list<std::pair<size_t, const char*>> given) {
  std::vector<std::string> row(n, "0");
  for (const auto& [column, text] : given) row.at(column) = text;
  return row;
}

// `playerLevels`: the player level rows (level, experience needed, ...).
inline void WriteBaseLevelTables(const std::vector<std::vector<std::string>>& playerLevels = {CellRow(6, {{0, "1"}})}) {
  std::vector<PackedTable> tables = {
      TablePacker::Pack("building_types",
                        {CellRow(25, {{0, "1"}, {3, "1"}, {4, "1"}, {6, "1,1"}, {10, "levels_1"}}),
                         CellRow(25, {{0, "11"}, {3, "1"}, {4, "4"}, {6, "1,1"}, {10, "levels_11"}})}),
      TablePacker::Pack("levels_1", {CellRow(23, {{0, "1"}, {9, "1000"}, {10, "2000"}, {11, "3000"}, {21, "40"}}),
                                     CellRow(23, {{0, "2"}, {9, "1500"}, {10, "2000"}, {11, "3500"}, {21, "60"}})}),
      TablePacker::Pack("levels_11",
                        {CellRow(10, {{0, "1"}, {8, "1"}, {9, "500"}}), CellRow(10, {{0, "2"}, {8, "1"}, {9, "800"}})}),
      TablePacker::Pack("player_levels", playerLevels),
      TablePacker::Pack("troops", {CellRow(38, {{0, "900"}})}),
      TablePacker::Pack("commanders", {CellRow(44, {{0, "900"}})}),
      TablePacker::Pack("upgrade_levels", {CellRow(14, {{0, "900"}})}),
      TablePacker::Pack("battles", {CellRow(12, {{0, "900"}})}),
  };
  for (const char* demo : {"game_constants", "combat_data", "battle_settings", "tutorial_actions"}) {
    tables.push_back(TablePacker::Pack(demo, DemoTable(demo)));
  }
  const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
  ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
  ASSERT_TRUE(GameDataRegistry::Instance().PreloadBattleTables());
}

// A building of the shown base on a 1 x 1 footprint.
inline Building* PlaceBaseBuilding(int32_t id, int32_t type, int32_t level, BuildingKind kind) {
  auto record = std::make_shared<MapObjectData>();
  record->id = id;
  record->typeId = type;
  record->level = level;
  record->kind = kind;
  record->footprint = {1, 1};
  return BaseView::Instance().CreateBuildingObject(record);
}

}  // namespace game::testing
