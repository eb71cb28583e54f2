// A wave-defence stage's fight: its unit groups spawn at once or on the wave
// clock, each recorded as a deployment, and a second run of the same stage
// on the same seed spawns the same units at the same points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/control/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/GameFlowController.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/NetworkManager.h"

namespace game {
namespace {

// Two riflemen at once, one rifleman at 1 s and a grenadier opening wave 1
// at 2 s.
constexpr const char* kGroups =
    R"([{"id":1,"count":2,"level":1},{"id":2,"count":1,"level":1,"time":2,"wave":1},)"
    R"({"id":1,"count":1,"level":0,"time":1}])";

class BattleStageTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    ResetAll();
    WriteTables({TablePacker::Pack("troops", DemoTable("troops")),
                 TablePacker::Pack("upgrade_levels", DemoTable("upgrade_levels"))});
    testing::RegisterEntityPrefab<BattleUnit>("test/stage_unit");
    WriteBundle(PrefabSpawner::kEffectBundle,
                testing::EffectBundleOf({{"Rifleman", "test/stage_unit"}, {"Grenadier", "test/stage_unit"}}));
    BattleWorld& world = BattleWorld::Instance();
    world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(50, 50));
    world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(100, 100, uint8_t{10}));
  }
  void TearDown() override {
    ResetAll();
    DataTest::TearDown();
  }
  static void ResetAll() {
    ResetBattleState();
    GameFlowController::ResetForTesting();
    BattleState::Instance().Reset();
    UnitStatsModel::Instance().ResetBattleCounts();
    PrefabSpawner::ResetForTesting();
    GameDataRegistry::ResetForTesting();
    AssetBundleManager::ResetForTesting();
    NetworkManager::ResetForTesting();
  }
  static size_t Reports() {
    size_t n = 0;
    for (const auto& m : NetworkManager::Instance().commands()) n += m->command == 280011 ? 1 : 0;
    return n;
  }
  // The recorded deployments: type and position, in order.
  static std::vector<std::vector<int64_t>> Deploys() {
    std::vector<std::vector<int64_t>> out;
    const auto& records = BattleCommandLog::Instance().Records;
    if (!records) return out;
    for (const CommandRecord& r : *records) {
      if (r.size() > 5 && r[1] == static_cast<int64_t>(CommandCode::Deploy)) out.push_back({r[3], r[4], r[5]});
    }
    return out;
  }
  // A run of the stage: the groups loaded, then half-second steps; the
  // spawned count after each step.
  static std::vector<size_t> Run(int32_t seed) {
    GameFlowController::Instance().mode = GameFlowController::kModeUnitScreen;
    BattleCommandLog::Instance().StartRecording();
    BattleRandom::Seed(seed);
    BattleState& run = BattleState::Instance();
    run.phase = BattleState::kFightPhase;
    run.stage = 1;
    EXPECT_TRUE(run.LoadStageGroups(kGroups));
    std::vector<size_t> spawned{PrefabSpawner::SpawnedList(3).size()};
    for (int step = 0; step < 5; ++step) {
      run.StepStage(Fixed::FromRaw(Fixed::kOneRaw / 2));
      spawned.push_back(PrefabSpawner::SpawnedList(3).size());
    }
    return spawned;
  }
};

TEST_F(BattleStageTest, GroupsSpawnAtOnceOrOnTheWaveClockAndAreRecorded) {
  BattleState& run = BattleState::Instance();
  const std::vector<size_t> spawned = Run(5);
  // At load two; the 1 s group on the second step (clock 1.0), the wave at
  // 2 s on the fourth; nothing after.
  EXPECT_EQ(spawned, (std::vector<size_t>{2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(run.enemiesTotal, 4) << "the waves count from the load on";
  EXPECT_EQ(run.wavesStarted, 1);
  EXPECT_TRUE(run.waveSchedule.empty());
  EXPECT_TRUE(run.waveStartTimes.empty());
  const auto deploys = Deploys();
  ASSERT_EQ(deploys.size(), 4u) << "each enemy is recorded, so a replay puts it down";
  std::vector<int64_t> types;
  for (const auto& d : deploys) types.push_back(d[0]);
  EXPECT_EQ(types, (std::vector<int64_t>{1, 1, 1, 2}));
  for (const auto& d : deploys) {
    // On the map, inside its edges.
    EXPECT_GE(d[1], 0);
    EXPECT_LE(d[1], 50 * Fixed::kOneRaw);
    EXPECT_GE(d[2], 0);
    EXPECT_LE(d[2], 50 * Fixed::kOneRaw);
  }

  // The same stage again on the same seed: the same units at the same points.
  TearDown();
  SetUp();
  EXPECT_EQ(Run(5), spawned);
  EXPECT_EQ(Deploys(), deploys);
}

TEST_F(BattleStageTest, AStoppedWorldOrAnotherPhaseHoldsTheStage) {
  BattleState& run = BattleState::Instance();
  ASSERT_TRUE(run.LoadStageGroups(R"([{"id":1,"count":1,"level":1,"time":0}])"));
  ASSERT_EQ(run.waveSchedule.size(), 1u);
  BattleWorld::Instance().stopped = true;
  run.StepStage(Fixed::FromRaw(Fixed::kOneRaw));
  EXPECT_EQ(run.waveSchedule.size(), 1u) << "paused";
  EXPECT_EQ(run.waveClock, Fixed::Zero);
  BattleWorld::Instance().stopped = false;
  run.phase = 2;
  run.Tick();
  EXPECT_EQ(run.waveSchedule.size(), 1u) << "the stage steps in phase 4 only";
}

TEST_F(BattleStageTest, StageGroupListsThatDoNotReadLoadNothing) {
  struct Case {
    const char* json;
    bool read;
    int32_t total;
  };
  for (const Case c : {Case{"", true, 0}, Case{"{\"id\":1}", true, 0}, Case{"[1,\"x\"]", true, 0},
                       Case{"[{\"id\":1,\"count\":-3,\"time\":4}]", true, 0}, Case{"[{", false, 0}}) {
    SCOPED_TRACE(c.json);
    BattleState& run = BattleState::Instance();
    EXPECT_EQ(run.LoadStageGroups(c.json), c.read);
    EXPECT_EQ(run.enemiesTotal, c.total);
  }
}

TEST_F(BattleStageTest, CollectedAmountsAreReportedEveryThreeSecondsWhenThereAreAny) {
  BattleState& run = BattleState::Instance();
  run.phase = BattleState::kFightPhase;
  run.StepStage(Fixed::FromRaw(4 * Fixed::kOneRaw));
  EXPECT_EQ(Reports(), 0u) << "nothing collected, nothing sent";
  run.collectedAmounts1 = {5};
  run.collectedAmounts3 = {6};
  run.StepStage(Fixed::FromRaw(2 * Fixed::kOneRaw));
  EXPECT_EQ(run.collectedAmounts1.size(), 1u) << "not due yet";
  run.StepStage(Fixed::FromRaw(2 * Fixed::kOneRaw));
  EXPECT_TRUE(run.collectedAmounts1.empty());
  EXPECT_TRUE(run.collectedAmounts3.empty()) << "cleared with the rest";
  EXPECT_EQ(Reports(), 1u);
}

}  // namespace
}  // namespace game
