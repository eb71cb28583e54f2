// The base's timers, the building output queries on top of them, and the
// gain texts of the world labels.

#include "game/base/TimerRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetsTestFixture_test.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/WallClock.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/ClientSession.h"
#include "game/platform/ClientSettings.h"
#include "game/core/GameClock.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/SceneRefs.h"

namespace game {
namespace {

// Runs the timers against a clock fixed at 0 and a base without buildings. Tests move the clock
// with AtServerSeconds and add the timers, rows and buildings they need.
class TimerRegistryTest : public engine::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    Reset();
    engine::WallClock::SetFixedUtcMillis(0);
  }
  void TearDown() override {
    Reset();
    engine::WallClock::Reset();
    AssetsTest::TearDown();
  }
  // Timers live in the session and buildings in the base view, so both are reset; a leftover timer
  // for id 1 would hold back the output of the next test's building 1.
  static void Reset() {
    ClientSession::Restart();
    BaseView::Instance().Reset();
  }
  static void AtServerSeconds(int64_t seconds) { engine::WallClock::SetFixedUtcMillis(seconds * 1000); }
  // Kind-2 output rows: type 2 gives 7 at level 1.
  void WriteOutputTable() {
    // The rows are packed into a bundle at the built-in path, whose parent directory has to exist
    // before the file can be written.
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(
        path, TablePacker::BuildDataBundle({TablePacker::Pack(std::string(ResourceNames::kCategory2LevelValueTable),
                                                              {{"2", "", "1", "0", "7", "0"}})},
                                           1)));
  }
  // Id, kind and state vary; type 2 and level 1 are fixed to match the row of WriteOutputTable,
  // and the cell is the same for each building made here.
  static Building* AddBuilding(int32_t id, int32_t kind, int32_t state) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = 2;
    record->kind = static_cast<BuildingKind>(kind);
    record->level = 1;
    record->cell = {4, 7};
    record->footprint = {3, 3};
    record->state = state;
    return BaseView::Instance().CreateBuildingObject(record);
  }
};

// A timer's end is its start plus its duration: building 7 has ends 1600 and 1300, building 8 has
// 6000, which must not show up in 7's result.
TEST_F(TimerRegistryTest, RemainingTimeIsTheLatestEndOfTheBuildingsTimers) {
  TimerRegistry& timers = TimerRegistry::Instance();
  timers.Add(BuildingTimer(7, 1000, 600));
  timers.Add(BuildingTimer(7, 1200, 100));
  timers.Add(BuildingTimer(8, 1000, 5000));
  struct Case {
    int64_t now;
    int32_t left;
  };
  // At 1500 the end 1600 leaves 100 although 1300 is past; at 1700 both are past; at 900 the
  // larger of 700 and 400 counts. Going back to 900 after 1700 also shows that reading drops no
  // expired timer.
  for (const Case c : {Case{1500, 100}, Case{1700, 0}, Case{900, 700}}) {
    AtServerSeconds(c.now);
    EXPECT_EQ(timers.GetRemainingSeconds(7), c.left) << c.now;
  }
  EXPECT_EQ(timers.GetRemainingSeconds(9), 0) << "no timer";
  EXPECT_EQ(timers.GetTimersOfBuilding(7).size(), 2u);

  // An end past the top of int32 does not wrap into the past.
  timers.Add(BuildingTimer(9, INT32_MAX - 10, 100));
  // The end is INT32_MAX + 90 and the clock stands at INT32_MAX - 20, hence 110 seconds.
  AtServerSeconds(int64_t{INT32_MAX} - 20);
  EXPECT_EQ(timers.GetRemainingSeconds(9), 110);
  EXPECT_EQ(BuildingTimer(9, INT32_MAX, 1).GetEnd(), int64_t{INT32_MAX} + 1);
}

TEST_F(TimerRegistryTest, OutputIsScaledByTheCostPercentAndRoundedUp) {
  WriteOutputTable();
  Building* building = AddBuilding(1, 2, Building::kStateIdle);
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->GetProducerOutput(), 7);
  struct Case {
    int32_t percent;
    int32_t output;
  };
  // Of the output 7, 90 percent is 6.3 and gives 7, 50 percent is 3.5 and gives 4, and 0 percent
  // stays 0.
  for (const Case c : {Case{90, 7}, Case{50, 4}, Case{0, 0}}) {
    ClientSettings::Instance().SetCostPercent(c.percent);
    EXPECT_EQ(building->GetProducerOutputScaled(), c.output) << c.percent;
  }
  ClientSettings::Instance().SetCostPercent(100);
  EXPECT_TRUE(building->HasOutputReady());
  EXPECT_EQ(TimerRegistry::CountReadyBuildings(2), 1);
  EXPECT_EQ(TimerRegistry::SumReadyAmount(2), 7);

  // A running timer or work in progress holds the output back.
  TimerRegistry::Instance().Add(BuildingTimer(1, 0, 60));
  // The clock stands at 0, so the timer from 0 to 60 is still running.
  EXPECT_TRUE(building->HasRunningTimer());
  EXPECT_EQ(TimerRegistry::CountReadyBuildings(2), 0);
  Building* working = AddBuilding(2, 2, Building::kStateWorking);
  EXPECT_FALSE(working->HasOutputReady());
  EXPECT_EQ(AddBuilding(3, 4, Building::kStateIdle)->GetProducerOutput(), 0) << "another kind";
}

TEST_F(TimerRegistryTest, BundleGainShowsOneTextPerAmountEachLater) {
  engine::GameObject* scene = engine::GameObject::Create("MainScene");
  SceneRefs::worldLabels = scene->AddComponent<WorldLabelManager>();
  engine::GameObject* target = engine::GameObject::Create("Target");
  // Amounts of 0 get no text and take up no delay, so 25 and 3 start 0.4 apart. The result 0.8 is
  // the delay after both, where a following text would start.
  EXPECT_FLOAT_EQ(WorldLabelManager::ShowBundleGain(ResourceBundle(0, 25, 0, 3), target, 0.0f), 0.8f);
  const auto& texts = SceneRefs::worldLabels->requestedTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].kind, 2);
  EXPECT_EQ(texts[0].text, "+25");
  EXPECT_FLOAT_EQ(texts[0].delay, 0.0f);
  EXPECT_EQ(texts[1].kind, 5);
  EXPECT_EQ(texts[1].text, "+3");
  EXPECT_FLOAT_EQ(texts[1].delay, 0.4f);
}

}  // namespace
}  // namespace game
