// The storage capacities and the stored-amount shares of the main scene over
// a base with real level rows: a main building and two storages of
// resource 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/BaseLevelTables_test.h"
#include "game/models/BuildingLevels.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/PlayerData.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

using testing::ApiTest;

// Checks how MainSceneController adds up capacities from the level rows and divides a wallet
// amount among the buildings that can hold it. SetUp places main building 5 (type 1) and storages
// 7 and 3 (type 11), all at level 1. The recalculated totals are kept in PlayerData, where the
// add, remove and change calls then adjust them, so each figure builds on the one before. The
// level tables are dropped at the end so that later tests do not read them.
class StorageShareTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::WriteBaseLevelTables();
    BuildingLevels::Instance().mainBuildingLevel = 1;
    // Listed in the order 5, 7, 3.
    Place(5, 1, 1, BuildingKind::MainBuilding);
    Place(7, 11, 1, BuildingKind::Storage);
    Place(3, 11, 1, BuildingKind::Storage);
  }
  void TearDown() override {
    ClientSession::Restart();
    GameDataRegistry::DropLevelTables();
    ApiTest::TearDown();
  }
  static Building* Place(int32_t id, int32_t type, int32_t level, BuildingKind kind) {
    return testing::PlaceBaseBuilding(id, type, level, kind);
  }
  static std::array<int32_t, 3> Capacities() {
    return {PlayerData::GetCapacity1(), PlayerData::GetCapacity2(), PlayerData::GetCapacity3()};
  }
  static MainSceneController& scene() { return *SceneRefs::sceneController; }
};

TEST_F(StorageShareTest, CapacitiesSumTheMainBuildingAndTheStoragesAndFollowTheirChanges) {
  MainSceneController::RecalculateCapacities();
  // For resource 1 the two storages give 500 each and the main building 1000. Resources 2 and 3
  // have no storage, so their totals are the main building's alone.
  EXPECT_EQ(Capacities(), (std::array<int32_t, 3>{2000, 2000, 3000}));
  EXPECT_EQ(MainSceneController::GetCappedPointsLimit(), 40);
  // The storages alone, from their rows.
  const std::pair<int32_t, int32_t> storages[] = {{1, 1000}, {2, 0}, {3, 0}, {0, 0}, {4, 0}};
  for (const auto& [resource, capacity] : storages) {
    EXPECT_EQ(scene().GetStorageCapacity(resource), capacity) << resource;
  }
  EXPECT_EQ(MainSceneController::GetCappedPointsLimitFromBase(), 40);
  Place(9, 1, 2, BuildingKind::MainBuilding);
  EXPECT_EQ(BaseView::Instance().GetHighestLevelOfKind(BuildingKind::MainBuilding), 2);
  EXPECT_EQ(MainSceneController::GetCappedPointsLimitFromBase(), 60) << "the highest main building's row";
  BaseView::Instance().DestroyBuildingObjectNow(*BaseView::Instance().FindBuildingById(9));
  EXPECT_EQ(BaseView::Instance().GetHighestLevelOfKind(BuildingKind::Defence), 1) << "none of the kind";

  // The new level comes before the old one. A storage holds 800 at level 2 and 500 at level 1, so
  // the total rises by 300.
  MainSceneController::AddStorageCapacityDifference(11, 2, 1);
  EXPECT_EQ(Capacities()[0], 2300);
  // The main building going from level 1 to 2 adds 500 to the first and third capacity and nothing
  // to the second.
  MainSceneController::ApplyCapacityChange(1, 2, 1);
  EXPECT_EQ(Capacities(), (std::array<int32_t, 3>{2800, 2000, 3500}));
  // Takes off the full 800 of a level 2 storage: 2800 becomes 2000.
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
  // 300 fits into storage 3 alone when filled in order, while the even variant gives each building
  // 100.
  EXPECT_EQ(scene().GetStoredAmountInOrder(3, 1), 300);
  EXPECT_EQ(scene().GetStoredAmountEven(3, 1), 100);
}

}  // namespace
}  // namespace game
