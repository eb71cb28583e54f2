// The storage capacities and the stored-amount shares of the main scene over
// a base with real level rows: a main building and two storages of
// resource 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerProfile.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"

namespace game {
namespace {

using testing::ApiTest;

// A row of n cells holding "0" but the given ones.
std::vector<std::string> Row(size_t n, std::initializer_list<std::pair<size_t, const char*>> given) {
  std::vector<std::string> row(n, "0");
  for (const auto& [column, text] : given) row.at(column) = text;
  return row;
}

class StorageShareTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetTables();
    std::vector<PackedTable> tables = {
        // Type 1 the main building (kind 1), type 11 a storage (kind 4).
        TablePacker::Pack("building_types", {Row(25, {{0, "1"}, {3, "1"}, {4, "1"}, {6, "1,1"}, {10, "levels_1"}}),
                                             Row(25, {{0, "11"}, {3, "1"}, {4, "4"}, {6, "1,1"}, {10, "levels_11"}})}),
        // Main building level 1: limits 1000 / 2000 / 3000, capped points 40;
        // level 2: 1500 / 2000 / 3500.
        TablePacker::Pack("levels_1", {Row(23, {{0, "1"}, {9, "1000"}, {10, "2000"}, {11, "3000"}, {21, "40"}}),
                                       Row(23, {{0, "2"}, {9, "1500"}, {10, "2000"}, {11, "3500"}, {21, "60"}})}),
        // Storage: level 1 holds 500 of resource 1, level 2 800.
        TablePacker::Pack("levels_11", {Row(10, {{0, "1"}, {8, "1"}, {9, "500"}}),
                                        Row(10, {{0, "2"}, {8, "1"}, {9, "800"}})}),
        TablePacker::Pack("player_levels", {Row(6, {{0, "1"}})}),
        TablePacker::Pack("troops", {Row(38, {{0, "900"}})}),
        TablePacker::Pack("commanders", {Row(44, {{0, "900"}})}),
        TablePacker::Pack("upgrade_levels", {Row(14, {{0, "900"}})}),
        TablePacker::Pack("battles", {Row(12, {{0, "900"}})}),
    };
    for (const char* demo : {"game_constants", "combat_data", "battle_settings", "tutorial_actions"}) {
      tables.push_back(TablePacker::Pack(demo, DemoTable(demo)));
    }
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
    ASSERT_TRUE(GameDataRegistry::Instance().PreloadBattleTables());
    PlayerProfile::Instance().mainBuildingLevel = 1;
    // Listed in the order 5, 7, 3.
    Place(5, 1, 1, 1);
    Place(7, 11, 1, 4);
    Place(3, 11, 1, 4);
  }
  void TearDown() override {
    PlayerProfile::Instance().Reset();
    GameDataRegistry::DropLevelTables();
    ResetTables();
    ApiTest::TearDown();
  }
  static void ResetTables() {
    GameDataRegistry::ResetForTesting();
    AssetBundleManager::ResetForTesting();
  }
  static Building* Place(int32_t id, int32_t type, int32_t level, int32_t kind) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = type;
    record->level = level;
    record->kind = kind;
    record->footprint = {1, 1};
    return BaseView::Instance().CreateBuildingObject(record);
  }
  static std::array<int32_t, 3> Capacities() {
    return {PlayerData::GetCapacity1(), PlayerData::GetCapacity2(), PlayerData::GetCapacity3()};
  }
  static MainSceneController& scene() { return *SceneRefs::sceneController; }
};

TEST_F(StorageShareTest, CapacitiesSumTheMainBuildingAndTheStoragesAndFollowTheirChanges) {
  MainSceneController::RecalculateCapacities();
  EXPECT_EQ(Capacities(), (std::array<int32_t, 3>{2000, 2000, 3000}));
  EXPECT_EQ(MainSceneController::GetCappedPointsLimit(), 40);

  MainSceneController::AddStorageCapacityDifference(11, 2, 1);
  EXPECT_EQ(Capacities()[0], 2300);
  MainSceneController::ApplyCapacityChange(1, 2, 1);
  EXPECT_EQ(Capacities(), (std::array<int32_t, 3>{2800, 2000, 3500}));
  MainSceneController::RemoveStorageCapacity(11, 2);
  EXPECT_EQ(Capacities()[0], 2000) << "removing a storage lowers its capacity";
  MainSceneController::AddStorageCapacity(11, 1);
  EXPECT_EQ(Capacities()[0], 2500);
  MainSceneController::AddStorageCapacityDifference(11, 3, 2);  // no level 3: nothing
  EXPECT_EQ(Capacities()[0], 2500);
}

TEST_F(StorageShareTest, EachVariantSharesTheWalletAmountItsOwnWay) {
  SetWallet(1200, 0, 0, 0);
  // Asked alternately: neither variant answers with the other's shares.
  EXPECT_EQ(scene().GetStoredAmountInOrder(3, 1), 500);
  EXPECT_EQ(scene().GetStoredAmountEven(3, 1), 400);
  EXPECT_EQ(scene().GetStoredAmountInOrder(5, 1), 700);
  EXPECT_EQ(scene().GetStoredAmountInOrder(7, 1), 0);
  EXPECT_EQ(scene().GetStoredAmountEven(5, 1), 400);
  EXPECT_EQ(scene().GetStoredAmountEven(7, 1), 400);
  // Resource 2 has no storage: the main building holds it all.
  SetWallet(1200, 900, 0, 0);
  EXPECT_EQ(scene().GetStoredAmountInOrder(5, 2), 900);
  EXPECT_EQ(scene().GetStoredAmountEven(7, 2), 0);
  // A new amount is shared again.
  SetWallet(300, 900, 0, 0);
  EXPECT_EQ(scene().GetStoredAmountInOrder(3, 1), 300);
  EXPECT_EQ(scene().GetStoredAmountEven(3, 1), 100);
}

}  // namespace
}  // namespace game
