// A production building's queue against the fake game server through the
// real transport: delivery after the training time, the report to the
// server, and a finished unit waiting while the army is full.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/base/ProductionBuilding.h"
#include "game/base/ProductionQueue.h"
#include "game/base/TimerRegistry.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/DurationFormatter.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UITextInstance.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/Transform.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

// Runs the training queue of one building on a clock that the tests set by hand, so no real time
// passes. Units are queued, the clock is moved and the building is stepped once; the step delivers
// a finished unit to the army model, sets the start time of the next one and reports to the server
// with command 150001. The queue stores a start time and not a countdown, so pauses, waits and
// edits show as changes of that start. Later tests add the labels above the building and the boost
// from a running timer.
constexpr int64_t kStartMs = 1700000000000;

// Sets up one idle building with id 31, type 7 and level 1. The id appears in the reports to the
// server, while type and level select the row in the boost table.
class ProductionBuildingTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Type 2: space 1, 20 s of training.
    std::vector<std::string> row(35, "0");
    // Columns 0, 7 and 14 hold the type, the space and the training seconds described above. The
    // other columns keep "0", except for the last.
    row[0] = "2";
    row[7] = "1";
    row[14] = "20";
    row[34] = "-";
    WriteDataTables({TablePacker::Pack("troops", {row})});
    // The clock is fixed before the building exists, so a start time taken from now on is exactly
    // known.
    engine::WallClock::SetFixedUtcMillis(kStartMs);
    auto record = std::make_shared<MapObjectData>();
    record->id = 31;
    record->typeId = 7;
    record->level = 1;
    record->state = Building::kStateIdle;
    building_ = engine::GameObject::Create("Barracks")->AddComponent<ProductionBuilding>();
    building_->Init(record);
    // The delivery report is answered with a wallet. It is scripted here because several tests
    // deliver units and would otherwise each need it.
    ScriptReply(150001, JsonObject{{std::string(ProtocolKeys::kWallet1), "0"},
                                   {std::string(ProtocolKeys::kWallet2), "0"},
                                   {std::string(ProtocolKeys::kWallet3), "0"},
                                   {std::string(ProtocolKeys::kPremium), "0"}});
  }
  // The seconds count from the start of the test and not from the previous call. The clock jumps
  // and the building steps once, so At(20) after At(19) is one second later.
  void At(int64_t seconds) {
    engine::WallClock::SetFixedUtcMillis(kStartMs + seconds * 1000);
    building_->StepNow();
  }
  ProductionBuilding* building_ = nullptr;
};

TEST_F(ProductionBuildingTest, AQueueOfThreeDeliversTheFirstAfterItsTimeAndTellsTheServer) {
  UnitStatsModel::Instance().SetArmyCapacity(10);
  EXPECT_EQ(building_->AddToQueue(TroopType{2}, 3), 3);
  EXPECT_EQ(building_->GetQueuedUnitCount(), 3);
  ProductionQueue& queue = building_->GetQueue();
  EXPECT_EQ(queue.startTimeMs, kStartMs);
  // Checks both sides of the 20 second boundary: nothing at 19, one unit at 20.
  At(19);
  EXPECT_EQ(UnitStatsModel::Instance().GetArmySize(), 0) << "still training";
  At(20);
  EXPECT_EQ(UnitStatsModel::Instance().GetArmySize(), 1);
  ASSERT_EQ(queue.items.size(), 1u);
  EXPECT_EQ(queue.items[0].count, 2);
  EXPECT_EQ(queue.startTimeMs, kStartMs + 20000) << "the next unit starts now";
  EXPECT_EQ(queue.lastType, TroopTypeOf(2));
  Exchange();
  ASSERT_EQ(server_->CommandsOf(150001).size(), 1u);
  // The building, the type delivered, the queue's start in seconds and what is left.
  EXPECT_EQ(Params(150001),
            R"([{"building_id":31,"extra_value":2,"queue_seconds":1700000020,"unit_counts":{"2":"2"}}])");
  // Two of the three units are still queued after the exchange, so the server's reply does not
  // change the queue.
  EXPECT_EQ(building_->GetQueuedUnitCount(), 2);
}

TEST_F(ProductionBuildingTest, WithTheArmyFullTheFinishedUnitWaitsAndTheWaitIsNotCharged) {
  UnitStatsModel& army = UnitStatsModel::Instance();
  army.SetArmyCapacity(1);
  army.SetArmySize(1);
  building_->AddToQueue(TroopType{2}, 2);
  // The unit was done at 20 and ten seconds have passed since. It stays counted in the queue, and
  // held marks that it is finished and lacks room.
  At(30);
  EXPECT_EQ(army.GetArmySize(), 1) << "no room: the unit waits";
  EXPECT_TRUE(building_->GetQueue().held);
  EXPECT_EQ(building_->GetQueue().items[0].count, 2);
  army.SetArmySize(0);
  // The delivery happens on this step and the next unit starts at 50. Had the wait been charged,
  // the start would lie at 40 or earlier and the unit would be done too soon.
  At(50);
  EXPECT_EQ(army.GetArmySize(), 1) << "delivered at once when room is made";
  EXPECT_FALSE(building_->GetQueue().held);
  EXPECT_EQ(building_->GetQueue().startTimeMs, kStartMs + 50000);
  // Without more capacity the second unit would be held as well, since the first one fills the
  // single place.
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
  building_->AddToQueue(TroopType{2}, 1);
  At(5);
  // The clock still reads 5 here, so 5 of the 20 seconds are trained when the work begins.
  building_->SetState(Building::kStateWorking);
  // Two steps during the work, to show that the pause is counted once however often the building
  // steps.
  At(35);
  At(65);
  // Going back to idle at 65 ends the pause of 60 seconds. The start moves from 0 to 60, so the 5
  // seconds already trained count and the remaining 15 end at 80.
  building_->SetState(Building::kStateIdle);
  EXPECT_EQ(building_->GetQueue().startTimeMs, kStartMs + 60000) << "60 s of work paused the queue";
  At(79);
  EXPECT_EQ(UnitStatsModel::Instance().GetArmySize(), 0);
  At(80);
  EXPECT_EQ(UnitStatsModel::Instance().GetArmySize(), 1);
}

TEST_F(ProductionBuildingTest, QueueEditsRaiseAppendLowerAndDrop) {
  building_->AddToQueue(TroopType{2}, 2);
  building_->AddToQueue(TroopType{3}, 1);
  // Type 2 is already queued, so its entry grows from 2 to 7 in its old place instead of getting a
  // second entry behind type 3.
  building_->AddToQueue(TroopType{2}, 5);
  ProductionQueue& queue = building_->GetQueue();
  ASSERT_EQ(queue.items.size(), 2u);
  EXPECT_EQ(queue.items[0].count, 7);
  EXPECT_EQ(queue.items[1].unitId, TroopType{3}) << "a new type goes last";
  // The clock moves without a step, so the changes checked below come from the edit alone.
  engine::WallClock::SetFixedUtcMillis(kStartMs + 9000);
  building_->RemoveFromQueue(TroopType{2}, 9);
  ASSERT_EQ(queue.items.size(), 1u) << "more than the entry holds drops it";
  EXPECT_EQ(queue.startTimeMs, kStartMs + 9000) << "the next entry starts now";
  SetWallet(10, 20, 30, 40);
  ScriptReply(150004, JsonObject{{std::string(ProtocolKeys::kWallet1), "10"},
                                 {std::string(ProtocolKeys::kWallet2), "20"},
                                 {std::string(ProtocolKeys::kWallet3), "30"},
                                 {std::string(ProtocolKeys::kPremium), "40"}});
  // The queue is emptied at once, before the exchange. The counts for the server have to be taken
  // before that, or the report would name an empty queue.
  building_->FinishAllForPremium();
  EXPECT_TRUE(queue.items.empty());
  Exchange();
  ASSERT_EQ(server_->CommandsOf(150004).size(), 1u);
  EXPECT_NE(Params(150004).find(R"("unit_counts":{"3":"1"})"), std::string::npos)
      << "the queue as it was: " << Params(150004);
  // The finished unit must have an entry in the army model, which is checked before the entry is
  // read.
  ASSERT_NE(UnitStatsModel::Instance().FindEntry(TroopType{3}), nullptr);
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(TroopType{3})->count, 1);
}

// Label prefabs of the train-units and unit-waiting indicators, of the work
// timer and of the progress label with its parts.
class ProductionLabelTest : public ProductionBuildingTest {
 protected:
  void SetUp() override {
    ProductionBuildingTest::SetUp();
    // Labels show over the own base only.
    MainSceneController::ResetSceneFlags();
    // These labels are just shown or hidden here, so an empty object is enough. The progress label
    // below needs real parts, because they are looked up by name.
    for (int32_t kind : {ProductionBuilding::kTrainUnitsIndicator, ProductionBuilding::kUnitWaitingIndicator,
                         Building::kTimerLabelKind}) {
      engine::Prefabs::Register(std::string(WorldLabelManager::kLabelPrefabPrefix) + std::to_string(kind),
                                [](engine::Transform* parent) { return engine::GameObject::Create("Indicator", parent); });
    }
    // Builds the label with the children that the building fills in. Their names come from the
    // same constants the game code uses, so a renamed part stays in step with this prefab.
    engine::Prefabs::Register(
        std::string(WorldLabelManager::kLabelPrefabPrefix) + std::to_string(ProductionBuilding::kProgressLabelKind),
        [](engine::Transform* parent) {
          engine::GameObject* root = engine::GameObject::Create("Progress", parent);
          engine::GameObject* time = engine::GameObject::Create(std::string(Building::kTimeTextChild), root->transform());
          // The text child is added before the label's Init runs, so that Init finds it in place.
          engine::GameObject::Create(std::string(Label2D::kTextChildName), time->transform())->AddComponent<UITextInstance>();
          time->AddComponent<Label2D>()->Init();
          engine::GameObject::Create(std::string(Building::kProgressBarChild), root->transform())->AddComponent<ProgressBar2D>();
          engine::GameObject::Create(std::string(ProductionBuilding::kUnitIconChild), root->transform())->AddComponent<Label2D>();
          engine::GameObject::Create(std::string(ProductionBuilding::kSpareChild), root->transform());
          return root;
        });
  }
  void TearDown() override {
    MainSceneController::ResetSceneFlags();
    ProductionBuildingTest::TearDown();
  }
  template <class T>
  T* Part(std::string_view name) const {
    // Gives null when there is no progress label, no child of that name or no such component on
    // it. Tests check one part for null before they read the others directly.
    engine::GameObject* label = building_->progressLabel();
    engine::Transform* part = label != nullptr ? label->transform()->Find(std::string(name)) : nullptr;
    return part != nullptr ? part->gameObject()->GetComponent<T>() : nullptr;
  }
};

TEST_F(ProductionLabelTest, TheStepShowsTheProgressAndWhatTheQueueWaitsFor) {
  UnitStatsModel& army = UnitStatsModel::Instance();
  army.SetArmyCapacity(1);
  // The indicator is decided in the step, so even the starting state needs one.
  At(0);
  EXPECT_EQ(building_->indicatorKind(), ProductionBuilding::kTrainUnitsIndicator) << "an empty queue and room";
  EXPECT_EQ(building_->progressLabel(), nullptr);

  building_->AddToQueue(TroopType{2}, 2);
  At(5);
  EXPECT_EQ(building_->indicatorKind(), 0);
  ASSERT_NE(building_->progressLabel(), nullptr);
  ASSERT_NE(Part<Label2D>(Building::kTimeTextChild), nullptr);
  // After 5 of 20 seconds the text shows the 15 that are left, while the bar shows the share that
  // is done, 5 / 20 = 0.25.
  EXPECT_EQ(Part<Label2D>(Building::kTimeTextChild)->GetText(), DurationFormatter::Format(15));
  EXPECT_FLOAT_EQ(Part<ProgressBar2D>(Building::kProgressBarChild)->GetValue(), 0.25f);
  engine::GameObject* label = building_->progressLabel();
  EXPECT_FALSE(label->transform()->Find(std::string(ProductionBuilding::kSpareChild))->gameObject()->activeSelf());

  // The place is taken just before the unit is done, so the step at 20 finds a finished unit
  // without room and swaps the progress label for the waiting indicator.
  army.SetArmySize(1);
  At(20);
  EXPECT_EQ(building_->indicatorKind(), ProductionBuilding::kUnitWaitingIndicator) << "done, but no room";
  EXPECT_EQ(building_->progressLabel(), nullptr);

  army.SetArmySize(0);
  // Room exists again, so this step delivers the waiting unit and starts the second one at 21.
  // With its 20 seconds it is due at 41.
  At(21);
  EXPECT_EQ(building_->indicatorKind(), 0);
  EXPECT_EQ(building_->GetQueuedUnitCount(), 1);
  ASSERT_NE(building_->progressLabel(), nullptr) << "the next unit starts";
  EXPECT_FLOAT_EQ(Part<ProgressBar2D>(Building::kProgressBarChild)->GetValue(), 1.0f);

  army.SetArmyCapacity(5);
  At(41);
  EXPECT_EQ(building_->GetQueuedUnitCount(), 0);
  EXPECT_EQ(building_->progressLabel(), nullptr) << "the last unit is out";
  // The step at 41 empties the queue and removes the label. The hint to train more units is
  // checked one step later.
  At(42);
  EXPECT_EQ(building_->indicatorKind(), ProductionBuilding::kTrainUnitsIndicator);

  // The work timer label takes the place above a building under work.
  building_->AddToQueue(TroopType{2}, 1);
  building_->ShowTimerLabel(true);
  // Progress is passed in directly while the timer label is up. No progress label may appear, so
  // the two never overlap.
  building_->ShowProgress(true, 10, 20, TroopType{2});
  EXPECT_EQ(building_->progressLabel(), nullptr);
}

TEST_F(ProductionBuildingTest, ARunningTimerBoostsTheQueueByItsTypeAndLevel) {
  // The rows are type, level and boost. A building of type 7 at level 1 must get 25; the 40
  // belongs to level 2 and would show a wrong level lookup.
  WriteDataTables({TablePacker::Pack("production_boosts", {{"7", "1", "25"}, {"7", "2", "40"}})});
  building_->AddToQueue(TroopType{2}, 1);
  building_->UpdateBoost();
  EXPECT_FALSE(building_->GetQueue().boosted) << "no running timer";
  // The timer is tied to the building by its data id. Its start is in seconds while the clock runs
  // in milliseconds, hence the division; 1700000000 still fits into 32 bits.
  TimerRegistry::Instance().Add(BuildingTimer(building_->GetDataId(), static_cast<int32_t>(kStartMs / 1000), 600));
  ASSERT_TRUE(building_->HasRunningTimer());
  building_->UpdateBoost();
  EXPECT_TRUE(building_->GetQueue().boosted);
  // The boost is kept on the queue as well as on its items. The queue's copy is what a unit type
  // queued later starts with.
  EXPECT_EQ(building_->GetQueue().boostValue, 25);
  EXPECT_EQ(building_->GetQueue().items[0].boostValue, 25);
  building_->AddToQueue(TroopType{3}, 1);
  EXPECT_EQ(building_->GetQueue().items[1].boostValue, 25) << "a new item takes the queue's boost";
  // With the timer gone, the next update has to take the boost back from the items too and not
  // just from the queue.
  TimerRegistry::Instance().Clear();
  building_->UpdateBoost();
  EXPECT_FALSE(building_->GetQueue().boosted);
  EXPECT_EQ(building_->GetQueue().items[0].boostValue, 0);
}

}  // namespace
}  // namespace game
