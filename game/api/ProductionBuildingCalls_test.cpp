// A production building's queue against the fake game server through the
// real transport: delivery after the training time, the report to the
// server, and a finished unit waiting while the army is full.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/ProductionBuilding.h"
#include "game/base/ProductionQueue.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/keys/CommonKeys.h"

namespace game {
namespace {

constexpr int64_t kStartMs = 1700000000000;

class ProductionBuildingTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetModels();
    // Type 2: space 1, 20 s of training.
    std::vector<std::string> row(35, "0");
    row[0] = "2";
    row[7] = "1";
    row[14] = "20";
    row[34] = "-";
    WriteDataTables({TablePacker::Pack("troops", {row})});
    engine::WallClock::SetFixedUtcMillis(kStartMs);
    auto record = std::make_shared<MapObjectData>();
    record->id = 31;
    record->typeId = 7;
    record->level = 1;
    record->state = Building::kStateIdle;
    building_ = engine::GameObject::Create("Barracks")->AddComponent<ProductionBuilding>();
    building_->Init(record);
    ScriptReply(150001, JsonObject{{std::string(ProtocolKeys::kWallet1), "0"},
                                   {std::string(ProtocolKeys::kWallet2), "0"},
                                   {std::string(ProtocolKeys::kWallet3), "0"},
                                   {std::string(ProtocolKeys::kPremium), "0"}});
  }
  void TearDown() override {
    ResetModels();
    ApiTest::TearDown();
  }
  static void ResetModels() {
    UnitStatsModel::ResetForTesting();
    PlayerDataLoader::ResetForTesting();
    GameDataRegistry::ResetForTesting();
    AssetBundleManager::ResetForTesting();
  }
  void At(int64_t seconds) {
    engine::WallClock::SetFixedUtcMillis(kStartMs + seconds * 1000);
    building_->StepNow();
  }
  ProductionBuilding* building_ = nullptr;
};

TEST_F(ProductionBuildingTest, AQueueOfThreeDeliversTheFirstAfterItsTimeAndTellsTheServer) {
  UnitStatsModel::Instance().SetArmyCapacity(10);
  EXPECT_EQ(building_->AddToQueue(2, 3), 3);
  ProductionQueue& queue = building_->GetQueue();
  EXPECT_EQ(queue.startTimeMs, kStartMs);
  At(19);
  EXPECT_EQ(UnitStatsModel::Instance().GetArmySize(), 0) << "still training";
  At(20);
  EXPECT_EQ(UnitStatsModel::Instance().GetArmySize(), 1);
  ASSERT_EQ(queue.items.size(), 1u);
  EXPECT_EQ(queue.items[0].count, 2);
  EXPECT_EQ(queue.startTimeMs, kStartMs + 20000) << "the next unit starts now";
  EXPECT_EQ(queue.lastType, 2);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(150001).size(), 1u);
  // The building, the type delivered, the queue's start in seconds and what is left.
  EXPECT_EQ(Params(150001),
            R"([{"building_id":31,"extra_value":2,"queue_seconds":1700000020,"unit_counts":{"2":"2"}}])");
  EXPECT_EQ(building_->GetQueuedUnitCount(), 2);
}

TEST_F(ProductionBuildingTest, WithTheArmyFullTheFinishedUnitWaitsAndTheWaitIsNotCharged) {
  UnitStatsModel& army = UnitStatsModel::Instance();
  army.SetArmyCapacity(1);
  army.SetArmySize(1);
  building_->AddToQueue(2, 2);
  At(30);
  EXPECT_EQ(army.GetArmySize(), 1) << "no room: the unit waits";
  EXPECT_TRUE(building_->GetQueue().held);
  EXPECT_EQ(building_->GetQueue().items[0].count, 2);
  army.SetArmySize(0);
  At(50);
  EXPECT_EQ(army.GetArmySize(), 1) << "delivered at once when room is made";
  EXPECT_FALSE(building_->GetQueue().held);
  EXPECT_EQ(building_->GetQueue().startTimeMs, kStartMs + 50000);
  army.SetArmyCapacity(5);
  At(69);
  EXPECT_EQ(army.GetArmySize(), 1) << "the next one trains from the delivery on";
  At(70);
  EXPECT_EQ(army.GetArmySize(), 2);
  EXPECT_TRUE(building_->GetQueue().items.empty());
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back(), ProductionBuilding::kQueueDoneSound) << "the queue is done";
}

TEST_F(ProductionBuildingTest, TheQueueClockStandsStillWhileTheBuildingIsUnderWork) {
  UnitStatsModel::Instance().SetArmyCapacity(10);
  building_->AddToQueue(2, 1);
  At(5);
  building_->SetState(Building::kStateWorking);
  At(35);
  At(65);
  building_->SetState(Building::kStateIdle);
  EXPECT_EQ(building_->GetQueue().startTimeMs, kStartMs + 60000) << "60 s of work paused the queue";
  At(79);
  EXPECT_EQ(UnitStatsModel::Instance().GetArmySize(), 0);
  At(80);
  EXPECT_EQ(UnitStatsModel::Instance().GetArmySize(), 1);
}

TEST_F(ProductionBuildingTest, QueueEditsRaiseAppendLowerAndDrop) {
  building_->AddToQueue(2, 2);
  building_->AddToQueue(3, 1);
  building_->AddToQueue(2, 5);
  ProductionQueue& queue = building_->GetQueue();
  ASSERT_EQ(queue.items.size(), 2u);
  EXPECT_EQ(queue.items[0].count, 7);
  EXPECT_EQ(queue.items[1].unitId, 3) << "a new type goes last";
  engine::WallClock::SetFixedUtcMillis(kStartMs + 9000);
  building_->RemoveFromQueue(2, 9);
  ASSERT_EQ(queue.items.size(), 1u) << "more than the entry holds drops it";
  EXPECT_EQ(queue.startTimeMs, kStartMs + 9000) << "the next entry starts now";
  SetWallet(10, 20, 30, 40);
  ScriptReply(150004, JsonObject{{std::string(ProtocolKeys::kWallet1), "10"},
                                 {std::string(ProtocolKeys::kWallet2), "20"},
                                 {std::string(ProtocolKeys::kWallet3), "30"},
                                 {std::string(ProtocolKeys::kPremium), "40"}});
  building_->FinishAllForPremium();
  EXPECT_TRUE(queue.items.empty());
  Exchange();
  ASSERT_EQ(server_->CommandsOf(150004).size(), 1u);
  EXPECT_NE(Params(150004).find(R"("unit_counts":{"3":"1"})"), std::string::npos)
      << "the queue as it was: " << Params(150004);
  ASSERT_NE(UnitStatsModel::Instance().FindEntry(3), nullptr);
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(3)->count, 1);
}

}  // namespace
}  // namespace game
