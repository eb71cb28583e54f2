// The production queue's time rules over real troop rows, its boost, and the
// loader's army-full estimate over the queues.

#include "game/base/ProductionQueue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetsTestFixture_test.h"
#include "engine/io/FileIO.h"
#include "engine/runtime/WallClock.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/PlayerProfile.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/UnitStatsModel.h"

namespace game {
namespace {

// The cells besides id, army space and training seconds stay "0", so a row differs only in what
// the queue's sums read.
std::vector<std::string> TroopRow(int32_t id, int32_t space, int32_t seconds) {
  std::vector<std::string> row(38, "0");
  row[0] = std::to_string(id);
  row[7] = std::to_string(space);
  row[14] = std::to_string(seconds);
  return row;
}

// Unit 1: 10 s and 1 space; unit 2: 6 s and 2 spaces.
class ProductionQueueTest : public engine::AssetsTest {
 protected:
  static constexpr int64_t kNow = 1'800'000'000;

  void SetUp() override {
    AssetsTest::SetUp();
    Reset();
    // A fixed clock lets the tests compare finish times exactly, with no allowance for the time a
    // test takes to run.
    engine::WallClock::SetFixedUtcMillis(kNow * 1000);
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    // The bundle's folder has to exist before the file can be written into it.
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(
        path, TablePacker::BuildDataBundle(
                  {TablePacker::Pack(std::string(ResourceNames::kTroopTable), {TroopRow(1, 1, 10), TroopRow(2, 2, 6)})},
                  1)));
  }
  void TearDown() override {
    Reset();
    engine::WallClock::Reset();
    AssetsTest::TearDown();
  }
  // These singletons outlive a single test, so they are reset both before and after each one;
  // otherwise a building or wait from one test would shift the times of the next.
  static void Reset() {
    ClientSession::Restart();
    BaseView::Instance().Reset();
    PlayerProfile::Instance().Reset();
  }
  // Unit 1 x 3 and unit 2 x 2, started `ago` seconds before now.
  static ProductionQueue Sample(int64_t ago) {
    ProductionQueue queue;
    // The same id as the building in the owner's work test, which is how that building's work
    // reaches this queue's finish times.
    queue.ownerBuildingId = 4;
    queue.Enqueue({TroopType{1}, 3});
    queue.Enqueue({TroopType{2}, 2});
    queue.startTimeMs = (kNow - ago) * 1000;
    return queue;
  }
};

TEST_F(ProductionQueueTest, RemainingAndFinishTimesCountUnitsAcrossItems) {
  ProductionQueue queue = Sample(5);
  EXPECT_EQ(queue.GetUnitCount(), 5);
  EXPECT_EQ(queue.GetArmySpace(), 3 + 4);
  EXPECT_EQ(queue.GetRemainingSeconds(), 30 + 12 - 5);
  // Unit 1 is the second of the first item: 2 x 10 s of work less the 5 s already run.
  EXPECT_EQ(queue.GetUnitFinishTime(1), kNow + 15);
  EXPECT_EQ(queue.GetUnitFinishTime(4), kNow + 37);
  EXPECT_EQ(queue.GetUnitFinishTime(5), ProductionQueue::kNoUnit);
  // Unit 4 is done 37 s from now, and the reference lies 7 s ahead, which leaves 30.
  EXPECT_EQ(queue.SecondsUntilUnit(4, kNow + 7), 30);
  EXPECT_EQ(queue.SecondsUntilUnit(5, kNow), ProductionQueue::kNoUnit);
  // Pairs of unit number and expected item index, chosen at the edges: the first and last unit of
  // the queue, both sides of the item boundary, and one step outside either end.
  const std::pair<int32_t, int32_t> items[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, -1}, {-1, -1}};
  for (const auto& [unit, item] : items) EXPECT_EQ(queue.IndexOfUnit(unit), item) << unit;

  queue.held = true;
  // The 5 s since the start no longer count: 42 s in all less the front unit's 10 s.
  EXPECT_EQ(queue.GetRemainingSeconds(), 42 - 10) << "held: the first unit done, no clock";
}

TEST_F(ProductionQueueTest, TheOwnerBuildingsWorkComesFirst) {
  auto record = std::make_shared<MapObjectData>();
  record->id = 4;
  record->typeId = 900;
  record->timerStart = (kNow + 100) * 1000;  // no level rows: the work ends at its start
  Building* owner = BaseView::Instance().CreateBuildingObject(record);
  PlayerProfile::Instance().AddToWorkList(*owner);
  // The queue alone needs 37 s more, and the owner's work adds its 100 s in front.
  EXPECT_EQ(Sample(5).GetUnitFinishTime(4), kNow + 137);

  ProductionQueue empty;
  empty.ownerBuildingId = 4;
  EXPECT_EQ(empty.GetRemainingSeconds(), 0);
  EXPECT_EQ(empty.GetUnitCount(), 0);
  EXPECT_EQ(empty.GetArmySpace(), 0);
  EXPECT_EQ(empty.IndexOfUnit(0), -1);
  EXPECT_EQ(empty.GetUnitFinishTime(0), kNow + 100);
  // With no items the unit number is not looked at, so 9 gets the same answer as 0 rather than
  // kNoUnit.
  EXPECT_EQ(empty.GetUnitFinishTime(9), kNow + 100);
}

TEST_F(ProductionQueueTest, ASecondBoostKeepsTheFirstValue) {
  ProductionQueue queue = Sample(0);
  queue.SetBoost(true, 10);
  // The queue is already boosted, so this call returns early and its 20 reaches neither the queue
  // nor the items.
  queue.SetBoost(true, 20);
  EXPECT_EQ(queue.GetBoostValue(), 10);
  for (const UnitCountEntry& item : queue.GetItems()) {
    EXPECT_TRUE(item.boosted);
    EXPECT_EQ(item.boostValue, 10);
  }
  // 1000 / 110 is about 9.09 and rounds up, so a 10 percent boost leaves this unit's time at 10 s.
  EXPECT_EQ(queue.GetItems()[0].GetUnitSeconds(), 10) << "ceil(10 x 100 / 110)";
  queue.SetBoost(false, 0);
  EXPECT_EQ(queue.GetItems()[1].boostValue, 0);

  ProductionQueue unknown;
  // Boosted with value 0 means the percent is not known yet, which makes the Enqueue below look it
  // up.
  unknown.SetBoost(true, 0);
  unknown.Enqueue({TroopType{1}, 1});
  EXPECT_TRUE(unknown.GetItems()[0].boosted);
  EXPECT_EQ(unknown.GetBoostValue(), 0) << "no boost row: looked up again next time";
}

TEST_F(ProductionQueueTest, TheArmyIsFullWhenTheFreeSpaceIsProduced) {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  UnitStatsModel& units = UnitStatsModel::Instance();
  units.SetArmyCapacity(5);
  units.SetArmySize(2);
  EXPECT_EQ(loader.EstimateSecondsUntilArmyFull(), 0) << "no queues";

  ProductionQueue& queue = loader.GetProductionQueueById(9);
  queue.Enqueue({TroopType{1}, 6});
  queue.startTimeMs = (kNow - 4) * 1000;
  // 3 spaces are free and each unit takes 1, so the third unit fills the army. The first has run 4
  // of its 10 s, and two full units follow.
  EXPECT_EQ(loader.EstimateSecondsUntilArmyFull(), 6 + 10 + 10);
  EXPECT_EQ(loader.GetQueuedArmySpace(), 6);

  // A second queue's unit of 2 spaces finishes first and fills 2 of the 3.
  ProductionQueue& other = loader.GetProductionQueueById(10);
  other.Enqueue({TroopType{2}, 1});
  other.startTimeMs = kNow * 1000;
  // Both units finish at 6 s and together take 1 + 2 spaces, exactly the 3 that are free, so the
  // second adds no wait.
  EXPECT_EQ(loader.EstimateSecondsUntilArmyFull(), 6 + 0) << "6 s: queue 9's first unit, then unit 2 at 6 s";

  units.SetArmySize(5);
  EXPECT_EQ(loader.EstimateSecondsUntilArmyFull(), 0) << "already full";
}

}  // namespace
}  // namespace game
