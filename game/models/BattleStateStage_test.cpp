// A wave-defence stage's fight: its unit groups spawn at once or on the wave
// clock, each recorded as a deployment, and a second run of the same stage
// on the same seed spawns the same units at the same points; the spawn
// cursor walks the map's edges, some enemies come as giants and their ids
// count on from stage to stage; the timed drops fall at their times, and
// the battle screen counts down to the waves.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/control/BattleScreenRecorder_test.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/battle/units/MapStructure.h"
#include "game/core/ClientSession.h"
#include "game/models/PickupRegistry.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/NetworkManager.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Two riflemen at once, one rifleman at 1 s and a grenadier opening wave 1
// at 2 s.
constexpr const char* kGroups =
    R"([{"id":1,"count":2,"level":1},{"id":2,"count":1,"level":1,"time":2,"wave":1},)"
    R"({"id":1,"count":1,"level":0,"time":1}])";

// Stage 1 drops one battle points drop every 2 s, stage 2 two every 5 s.
// Columns: id, drop interval, drops per interval, drop chance, army,
// commanders, restart price, drop points, four more.
// Stages 4 and 5 bring two riflemen and one, no drops.
TableGrid StageRows() {
  return {{"1", "2", "1", "0", "-", "-", "0", "5", "0", "0", "0", "0"},
          {"2", "5", "2", "0", "-", "-", "0", "5", "0", "0", "0", "0"},
          {"4", "0", "0", "0", R"([{"id":1,"count":2,"level":1}])", "-", "0", "0", "0", "0", "0", "0"},
          {"5", "0", "0", "0", R"([{"id":1,"count":1,"level":1}])", "-", "0", "0", "0", "0", "0", "0"}};
}

// The demo troops with types 200 and 201 as riflemen.
TableGrid TroopRows() {
  // The wave enemies as the fixture's rifleman, whose prefab it registers.
  TableGrid troops;
  for (const auto& row : DemoTable("troops")) {
    if (row.empty() || (row[0] != "200" && row[0] != "201")) troops.push_back(row);
  }
  for (const char* id : {"200", "201"}) {
    for (const auto& row : TableGrid(troops)) {
      if (row.empty() || row[0] != "1") continue;
      troops.push_back(row);
      troops.back()[0] = id;
    }
  }
  return troops;
}

class BattleStageTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    ResetAll();
    WriteTables({TablePacker::Pack("troops", TroopRows()),
                 TablePacker::Pack("upgrade_levels", DemoTable("upgrade_levels")),
                 TablePacker::Pack("battles", StageRows())});
    testing::RegisterEntityPrefab<BattleUnit>("test/stage_unit");
    testing::RegisterEntityPrefab<MapStructure>("test/stage_building");
    WriteBundle(PrefabSpawner::kEffectBundle, testing::EffectBundleOf({{"Rifleman", "test/stage_unit"},
                                                                       {"Grenadier", "test/stage_unit"},
                                                                       {"Base", "test/stage_building"}}));
    BattleWorld& world = BattleWorld::Instance();
    world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(50, 50));
    world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(100, 100, uint8_t{10}));
    // The base still stands, so the stage is not lost on its first frame.
    ASSERT_NE(PrefabSpawner::SpawnIntoList1("Base"), nullptr);
  }
  void TearDown() override {
    ResetAll();
    DataTest::TearDown();
    ClientSession::Restart();
  }
  static void ResetAll() {
    ResetBattleState();
    BattleState::Instance().Reset();
    UnitStatsModel::Instance().ResetBattleCounts();
    PickupRegistry::Instance().Reset();
  }
  // The drops on the map: id and cell, in id order.
  static std::vector<std::vector<int32_t>> Drops() {
    std::vector<std::vector<int32_t>> out;
    PickupRegistry& drops = PickupRegistry::Instance();
    for (int32_t id = 0; id < 16; ++id) {
      const PickupEntry* drop = drops.Find(id);
      if (drop == nullptr || drop->state != PickupEntry::kStateSpawned) continue;
      out.push_back({id, static_cast<int32_t>(drop->position.x), static_cast<int32_t>(drop->position.y),
                     static_cast<int32_t>(drop->position.z)});
    }
    return out;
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
    GameFlowController::Instance().SetModeForTesting(GameMode::UnitScreen);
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

// The fight steps in the battle's own tick, after the world's and on the
// tick's clock, so a fast replay's extra ticks step it as well; the frame's
// step of the run's phases leaves it alone. What the stage puts down comes
// after the tick's state was taken, and moves from the next tick on.
TEST_F(BattleStageTest, TheFightStepsInTheBattlesTickAfterTheWorldsNotInTheFramesStep) {
  FlowHostScope host;
  BattleState& run = BattleState::Instance();
  run.phase = BattleState::kFightPhase;
  run.stage = 3;  // no row: no drops
  ASSERT_TRUE(run.LoadStageGroups(R"([{"id":1,"count":1,"level":1,"time":1}])"));
  run.Tick();
  EXPECT_EQ(run.waveClock, Fixed::Zero) << "the frame's step";
  size_t unitsAtTheTicksEnd = 99;
  BattleWorld::tickObserver = [&unitsAtTheTicksEnd] { unitsAtTheTicksEnd = PrefabSpawner::SpawnedList(3).size(); };
  const auto tick = [] {
    BattleClock::ForgetFrame();
    BattleClock::Advance(Fixed::FromRaw(Fixed::kOneRaw / 2));
    BattleWorld::Instance().Tick();
  };
  tick();
  EXPECT_EQ(run.waveClock, Fixed::FromRaw(Fixed::kOneRaw / 2));
  tick();
  BattleWorld::tickObserver = nullptr;
  EXPECT_EQ(run.waveClock, Fixed::FromRaw(Fixed::kOneRaw));
  EXPECT_EQ(unitsAtTheTicksEnd, 0u) << "the tick's state is taken before the stage's step";
  EXPECT_EQ(PrefabSpawner::SpawnedList(3).size(), 1u) << "the 1 s group, spawned after the second tick";
  BattleWorld::Instance().stopped = true;
  tick();
  EXPECT_EQ(run.waveClock, Fixed::FromRaw(Fixed::kOneRaw)) << "a stopped world's tick steps nothing";
}

TEST_F(BattleStageTest, StageGroupListsThatDoNotReadLoadNothing) {
  struct Case {
    const char* json;
    bool read;
    int32_t total;
  };
  for (const Case c : {Case{"", true, 0}, Case{"{\"id\":1}", true, 0}, Case{"[1,\"x\"]", true, 0},
                       Case{"[{\"id\":1,\"count\":-3,\"time\":4}]", true, 0}, Case{"[{", false, 0},
                       // The battle table writes its numbers as decimal texts.
                       Case{"[{\"id\":\"1\",\"count\":\"3\",\"level\":\"1\",\"time\":\"4\"}]", true, 3},
                       Case{"[{\"id\":1,\"count\":\"x\",\"time\":4}]", true, 0}}) {
    SCOPED_TRACE(c.json);
    BattleState& run = BattleState::Instance();
    EXPECT_EQ(run.LoadStageGroups(c.json), c.read);
    EXPECT_EQ(run.enemiesTotal, c.total);
  }
}

// A downloaded battle table can ask for any count: one past what a group or
// a stage holds refuses the whole list, before a unit spawns or a wave is
// scheduled, and a list past the value budget is refused unread.
TEST_F(BattleStageTest, StageGroupsPastWhatAStageHoldsAreRefusedWhole) {
  std::string manyGroups = "[";
  for (int i = 0; i < 20000; ++i) manyGroups += "{\"id\":1,\"count\":0,\"time\":4},";
  manyGroups.back() = ']';
  struct Case {
    std::string json;
    bool read;
    int32_t total;
  };
  const Case cases[] = {
      {R"([{"id":1,"count":2000000000,"time":4},{"id":1,"count":2000000000,"time":5}])", false, 0},
      {R"([{"id":1,"count":2147483647}])", false, 0},
      {R"([{"id":1,"count":501,"time":4}])", false, 0},
      {R"([{"id":1,"count":500,"time":4},{"id":1,"count":500,"time":5},{"id":1,"count":500,"time":6},)"
       R"({"id":1,"count":500,"time":7},{"id":1,"count":1,"time":8}])",
       false, 0},
      {R"([{"id":1,"count":500,"time":4},{"id":1,"count":500,"time":5}])", true, 1000},
      {manyGroups, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.substr(0, 80));
    BattleState& run = BattleState::Instance();
    EXPECT_EQ(run.LoadStageGroups(c.json), c.read);
    EXPECT_EQ(run.enemiesTotal, c.total);
    EXPECT_EQ(run.enemiesLeft, c.total);
    if (!c.read) {
      EXPECT_TRUE(run.waveSchedule.empty());
      EXPECT_TRUE(log().Contains("stage groups"));
    }
  }
}

TEST_F(BattleStageTest, CollectedAmountsAreReportedEveryThreeSecondsWhenThereAreAny) {
  BattleState& run = BattleState::Instance();
  run.phase = BattleState::kFightPhase;
  // A wave still to come keeps the stage from being won.
  ASSERT_TRUE(run.LoadStageGroups(R"([{"id":1,"count":1,"time":60}])"));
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

TEST_F(BattleStageTest, TimedDropsFallAtTheirTimesInsideTheMarginAndAgainOnTheSameSeed) {
  auto run = [](int32_t seed, int32_t doubleDrops) {
    BattleRandom::Seed(seed);
    BattleState& state = BattleState::Instance();
    state.phase = BattleState::kFightPhase;
    state.stage = 2;
    state.doubleDrops = doubleDrops;
    std::vector<size_t> counts;
    // The first drops fall on the first frame, the next 5 s later.
    for (int step = 0; step < 12; ++step) {
      state.StepStage(Fixed::FromRaw(Fixed::kOneRaw / 2));
      counts.push_back(Drops().size());
    }
    return counts;
  };
  EXPECT_EQ(run(3, 0), (std::vector<size_t>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4}));
  const auto drops = Drops();
  for (const auto& d : drops) {
    SCOPED_TRACE(d[0]);
    // Without a camera the whole map inside its margin of 2.
    EXPECT_GE(d[1], 2);
    EXPECT_LE(d[1], 47);
    EXPECT_EQ(d[2], 10) << "dropped from above";
    EXPECT_GE(d[3], 2);
    EXPECT_LE(d[3], 47);
  }
  EXPECT_EQ(BattleState::Instance().dropCounter, 4);
  const PickupEntry* first = PickupRegistry::Instance().Find(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->type, PickupType::BattlePoints);
  EXPECT_EQ(first->values[0], 1);

  TearDown();
  SetUp();
  run(3, 0);
  EXPECT_EQ(Drops(), drops) << "the same seed drops at the same cells";

  // Doubled, each drop costs two ids and its twin lies one cell off both ways.
  TearDown();
  SetUp();
  EXPECT_EQ(run(3, 1), (std::vector<size_t>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8, 8}));
  const auto doubled = Drops();
  ASSERT_EQ(doubled.size(), 8u);
  for (size_t i = 0; i < doubled.size(); i += 2) {
    const int32_t dx = doubled[i + 1][1] - doubled[i][1];
    const int32_t dz = doubled[i + 1][3] - doubled[i][3];
    EXPECT_EQ(std::abs(dx), 1);
    EXPECT_EQ(dx, dz);
  }
}

TEST_F(BattleStageTest, CollectingABattlePointsDropAddsTheStagePointsUpToTheMaximum) {
  BattleState& state = BattleState::Instance();
  state.phase = BattleState::kFightPhase;
  state.stage = 1;
  state.StepStage(Fixed::FromRaw(Fixed::kOneRaw / 2));
  ASSERT_EQ(Drops().size(), 1u);
  state.battlePoints = 93;
  state.CollectDrop(0);
  EXPECT_EQ(state.battlePoints, 98) << "the row's 5 points";
  EXPECT_EQ(PickupRegistry::Instance().Find(0)->state, PickupEntry::kStateCollected);
  state.StepStage(Fixed::FromRaw(2 * Fixed::kOneRaw));
  ASSERT_NE(PickupRegistry::Instance().Find(1), nullptr);
  state.CollectDrop(1);
  EXPECT_EQ(state.battlePoints, BattleState::kDefaultPointsMaximum) << "held at the maximum";
}

// A kill that drops nothing still takes a drop id: every drop after it
// shows under its own id and is collected by it. The stage's replay, begun
// in the same process over the fought stage's entries, shows the same.
TEST_F(BattleStageTest, ADropAfterAKillThatDroppedNothingShowsAndIsCollected) {
  BattleState& state = BattleState::Instance();
  auto dropAfterAKillThatLeftNothing = [&state] {
    // As the fight's first tick finds it: the replay holds its world until then.
    state.phase = BattleState::kFightPhase;
    BattleWorld::Instance().stopped = false;
    ++state.dropCounter;  // as OnUnitDied counts a draw that missed
    BattleRandom::Seed(7);  // as the replay's log seeds it again
    state.StepStage(Fixed::FromRaw(Fixed::kOneRaw / 2));
    return Drops();
  };
  state.stage = 1;
  state.recordedStart = WaveStageStart{};
  state.recordedStart->stage = 1;
  const auto fought = dropAfterAKillThatLeftNothing();
  ASSERT_EQ(fought.size(), 1u);
  EXPECT_EQ(fought[0][0], 1) << "the timed drop's id";
  state.CollectDrop(1);
  EXPECT_EQ(state.battlePoints, 5) << "the row's points";
  EXPECT_EQ(PickupRegistry::Instance().Find(1)->state, PickupEntry::kStateCollected);

  state.replayStart = state.recordedStart;
  state.EnterStageReplay();
  state.BeginStageReplay();
  ASSERT_TRUE(state.IsReplayingStage());
  EXPECT_EQ(dropAfterAKillThatLeftNothing(), fought);
  state.EndStageReplay();
}

// A stage's drops show the pickups its set-up reply registered under their
// ids; its replay registers them again from the start record, after the
// fought run's entries are gone.
TEST_F(BattleStageTest, AStageReplaysDropsShowTheSetUpsPickupsItsStartRecorded) {
  BattleState& state = BattleState::Instance();
  state.stage = 1;
  state.replayStart = WaveStageStart{};
  state.replayStart->stage = 1;
  state.replayStart->pickups = {{0, PickupType::Resource1, PickupType::Resource1, {30, 0, 0, 0}}};
  PickupRegistry::Instance().SpawnDrop(0, {1.0f, 10.0f, 1.0f});  // the run's own drop 0, a points one
  state.EnterStageReplay();
  state.BeginStageReplay();
  state.phase = BattleState::kFightPhase;
  BattleWorld::Instance().stopped = false;
  state.StepStage(Fixed::FromRaw(Fixed::kOneRaw / 2));
  const PickupEntry* drop = PickupRegistry::Instance().Find(0);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->state, PickupEntry::kStateSpawned);
  EXPECT_EQ(drop->type, PickupType::Resource1);
  EXPECT_EQ(drop->values[0], 30);
  state.EndStageReplay();
}

TEST_F(BattleStageTest, GroupsOfTheSameTimeFormOneWave) {
  BattleState& run = BattleState::Instance();
  ASSERT_TRUE(run.LoadStageGroups(R"([{"id":1,"count":1,"time":30},{"id":2,"count":1,"time":10},)"
                                  R"({"id":1,"count":2,"time":30}])"));
  std::vector<std::pair<int32_t, size_t>> waves;
  for (const auto& [time, groups] : run.waveSchedule) waves.emplace_back(time, groups.size());
  EXPECT_EQ(waves, (std::vector<std::pair<int32_t, size_t>>{{10, 1}, {30, 2}}));
  EXPECT_EQ(run.enemiesTotal, 4);
}

TEST_F(BattleStageTest, TheSpawnCursorTurnsTheCornerAtTheMapsEdge) {
  struct Case {
    float x, z;
    bool dirX, dirZ;
    float toX, toZ;
    bool toDirX, toDirZ;
  };
  // Past 47 the cursor jumps to 48 and walks the side edge; from the bottom
  // edge (z exactly 1) upwards from 2, from elsewhere downwards from 47.
  for (const Case c : {Case{46, 1, true, true, 48, 2, false, true}, Case{46, 48, true, false, 48, 47, false, false},
                       Case{20, 1, true, true, 22.5f, 1, true, true}, Case{48, 10, false, true, 48, 12.5f, false, true},
                       Case{1, 46, true, true, 2, 48, true, false}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
    BattleState& run = BattleState::Instance();
    run.spawnCursorX = c.x;
    run.spawnCursorZ = c.z;
    run.cursorDirX = c.dirX;
    run.cursorDirZ = c.dirZ;
    run.AdvanceSpawnCursor();
    EXPECT_FLOAT_EQ(run.spawnCursorX, c.toX);
    EXPECT_FLOAT_EQ(run.spawnCursorZ, c.toZ);
    EXPECT_EQ(run.cursorDirX, c.toDirX);
    EXPECT_EQ(run.cursorDirZ, c.toDirZ);
  }
}

// Each edge puts the cursor on its fixed line, walking inwards, at a drawn
// place between the margins (2..46); a stage's reset of the cursor never
// picks the right edge.
TEST_F(BattleStageTest, TheSpawnCursorStartsOnItsEdgeBetweenTheMargins) {
  struct Case {
    int32_t edge;
    float fixedX, fixedZ;  // -1: the drawn coordinate
    bool dirX, dirZ;
  };
  const Case cases[] = {{0, -1, 1, true, true},   {1, -1, 48, true, false}, {2, 1, -1, true, true},
                        {3, 48, -1, false, true}, {7, 48, -1, false, true}};
  BattleState& run = BattleState::Instance();
  BattleRandom::Seed(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    for (int draw = 0; draw < 40; ++draw) {
      run.PlaceSpawnCursor(c.edge);
      const float drawn = c.fixedX < 0 ? run.spawnCursorX : run.spawnCursorZ;
      if (c.fixedX >= 0) {
        EXPECT_FLOAT_EQ(run.spawnCursorX, c.fixedX);
      }
      if (c.fixedZ >= 0) {
        EXPECT_FLOAT_EQ(run.spawnCursorZ, c.fixedZ);
      }
      EXPECT_GE(drawn, 2.0f);
      EXPECT_LE(drawn, 46.0f);
      EXPECT_EQ(drawn, std::trunc(drawn)) << "a whole cell";
      EXPECT_EQ(run.cursorDirX, c.dirX);
      EXPECT_EQ(run.cursorDirZ, c.dirZ);
    }
  }
  int32_t bottom = 0;
  int32_t top = 0;
  int32_t left = 0;
  for (int draw = 0; draw < 300; ++draw) {
    run.ResetSpawnCursor();
    ASSERT_NE(run.spawnCursorX, 48.0f) << "never the right edge";
    bottom += run.spawnCursorZ == 1.0f ? 1 : 0;
    top += run.spawnCursorZ == 48.0f ? 1 : 0;
    left += run.spawnCursorX == 1.0f ? 1 : 0;
  }
  EXPECT_GT(bottom, 0);
  EXPECT_GT(top, 0);
  EXPECT_GT(left, 0);
}

// A commander post has one record per building: a second call for the
// building returns the first record as it was.
TEST_F(BattleStageTest, ACommanderPostIsRecordedOncePerBuilding) {
  BattleState& run = BattleState::Instance();
  CommanderPostRecord& first = run.FindOrAddCommanderPost(11, 5, Fixed::FromFloat(300.0f), 2, 1, 4.0f, 0.0f, 6.0f);
  CommanderPostRecord& again = run.FindOrAddCommanderPost(12, 5, Fixed::FromFloat(90.0f), 3, 0, 9.0f, 0.0f, 9.0f);
  run.FindOrAddCommanderPost(13, 6, Fixed::FromFloat(50.0f), 1, 1, 1.0f, 0.0f, 1.0f);
  EXPECT_EQ(&again, &first);
  ASSERT_EQ(run.commanderPostRecords.size(), 2u);
  const CommanderPostRecord& kept = run.commanderPostRecords.front();
  EXPECT_EQ(kept.commanderBattleId, 11);
  EXPECT_EQ(kept.health, Fixed::FromFloat(300.0f));
  EXPECT_EQ(kept.postState, 2);
  EXPECT_FLOAT_EQ(kept.x, 4.0f);
  EXPECT_FALSE(kept.restoreFlag);
  EXPECT_EQ(run.commanderPostRecords.back().buildingId, 6);
}

TEST_F(BattleStageTest, SomeEnemiesComeAsGiants) {
  GameFlowController::Instance().SetModeForTesting(GameMode::UnitScreen);
  struct Case {
    int32_t type;
    int32_t level;
    int32_t wave;
    bool giant;
  };
  for (const Case c : {Case{200, 5, 0, false}, Case{200, 6, 0, true}, Case{201, 1, 0, true}, Case{1, 9, 0, false},
                       Case{1, 1, 5, true}}) {
    SCOPED_TRACE(std::to_string(c.type) + " at level " + std::to_string(c.level));
    BattleState& run = BattleState::Instance();
    run.wavesStarted = c.wave;
    UnitEntry entry;
    entry.Set(TroopTypeOf(c.type), 1, c.level);
    engine::GameObject* object = run.SpawnEnemyUnit(entry, 10.0f, 10.0f);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<BattleUnit>()->giantFlag, c.giant);
  }
}

// A fallen enemy unit counts as removed; the player's units do not.
TEST_F(BattleStageTest, AFallenEnemyUnitLowersTheEnemiesLeft) {
  GameFlowController::Instance().SetModeForTesting(GameMode::UnitScreen);
  // The unit's death reaches the count through the client's host.
  FlowHostScope host;
  BattleState& run = BattleState::Instance();
  run.SetPhaseValue(BattleState::kFightPhase);
  run.enemiesTotal = run.enemiesLeft = 2;
  UnitEntry entry;
  entry.Set(TroopType{1}, 1, 1);
  std::vector<BattleUnit*> units;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* enemy = run.SpawnEnemyUnit(entry, 10.0f + static_cast<float>(i), 10.0f);
    ASSERT_NE(enemy, nullptr);
    units.push_back(enemy->GetComponent<BattleUnit>());
  }
  units[0]->playerSide = true;
  units[0]->ChangeState(CombatEntity::kStateDead);
  EXPECT_EQ(run.enemiesLeft, 2) << "the player's own unit";
  // Two enemies take the count to 0, a third leaves it there.
  for (size_t i = 1; i < units.size(); ++i) {
    units[i]->ChangeState(CombatEntity::kStateDead);
    EXPECT_EQ(run.enemiesLeft, i == 1 ? 1 : 0) << "enemy " << i;
  }
}

TEST_F(BattleStageTest, EnemyIdsCountOnFromStageToStage) {
  GameFlowController::Instance().SetModeForTesting(GameMode::UnitScreen);
  // Made before any battle, as in the client: its creation starts the unit
  // ids again.
  TutorialManager::Instance();
  BattleState& run = BattleState::Instance();
  std::vector<int32_t> ids;
  for (const int32_t stage : {4, 5}) {
    run.stage = stage;
    run.LoadStageForces();
    EXPECT_EQ(run.enemiesTotal, stage == 4 ? 2 : 1);
  }
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(3)) {
    if (const BattleUnit* unit = object ? object->GetComponent<BattleUnit>() : nullptr) ids.push_back(unit->GetId());
  }
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[1], ids[0] + 1);
  EXPECT_EQ(ids[2], ids[1] + 1);
}

// A stage's fight is a battle recorded from its load on: its report holds
// the stage's spawns, and the spawns draw from the log's seed whatever the
// battles before left in the generator.
TEST_F(BattleStageTest, AStagesFightIsRecordedFromItsLoadOnTheLogsOwnSeed) {
  std::vector<std::vector<int64_t>> first;
  for (const int32_t before : {3, 11}) {
    TearDown();
    SetUp();
    GameFlowController::Instance().SetModeForTesting(GameMode::UnitScreen);
    BattleRandom::Seed(before);
    BattleState& run = BattleState::Instance();
    run.stage = 4;
    run.phase = BattleState::kLoadingPhase;
    run.stageDataReceived = true;
    run.Tick();
    ASSERT_EQ(run.GetPhase(), BattleState::kFightPhase);
    BattleCommandLog& log = BattleCommandLog::Instance();
    ASSERT_TRUE(log.IsRecording()) << "left " << before;
    const std::optional<BattleReport> report = BattleReport::Parse(log.BuildReport().Serialize());
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->seed, log.Seed);
    const auto deploys = Deploys();
    ASSERT_EQ(deploys.size(), 2u) << "the stage's two riflemen, in its report";
    EXPECT_EQ(report->records.size(), log.Records->size());
    if (first.empty()) {
      first = deploys;
    } else {
      EXPECT_EQ(deploys, first) << "the same points after another battle's draws";
    }
  }
}

// The recording begun with a run's first stage runs on through the next,
// on its seed: the next stage asked for, the set-up reply's pickups, the
// stage's load and a buy-back are its turns. Its replay turns the stage the
// same way from them and asks the server for nothing.
TEST_F(BattleStageTest, ALaterStageIsRecordedAsTurnsOfTheRunsRecordingAndReplayedFromThem) {
  GameFlowController::Instance().SetModeForTesting(GameMode::UnitScreen);
  BattleState& run = BattleState::Instance();
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  const int32_t seed = log.Seed;
  run.recordedStart = WaveStageStart{};
  run.recordedStart->stage = 4;
  run.stage = 4;
  run.phase = BattleState::kWonPhase;
  run.AdvanceStage();
  ASSERT_EQ(run.GetPhase(), BattleState::kLoadingPhase);
  PickupRegistry::Instance().Add(PickupType::Resource1, 7);
  run.stageDataReceived = true;
  run.Tick();
  ASSERT_EQ(run.GetPhase(), BattleState::kFightPhase);
  ASSERT_EQ(PickupRegistry::Instance().Entries().size(), 1u);
  const auto& [key, pickup] = *PickupRegistry::Instance().Entries().begin();
  const CommandRecord pickupTurn = {50, key, Code(pickup.kind), Code(pickup.type), 7, 0, 0, 0};
  run.RetryStage();
  ASSERT_TRUE(log.IsRecording());
  EXPECT_EQ(log.Seed, seed) << "one recording, not one begun anew";
  std::vector<CommandRecord> turns;
  size_t deploys = 0;
  for (const CommandRecord& r : *log.Records) {
    if (BattleCommandLog::IsStageTurn(r)) turns.push_back(CommandRecord(r.begin() + 1, r.end() - 1));
    deploys += r[1] == static_cast<int64_t>(CommandCode::Deploy) ? 1 : 0;
  }
  const std::vector<CommandRecord> expected = {{49, 5}, pickupTurn, {51, 5}, {52, 5}};
  EXPECT_EQ(turns, expected);
  EXPECT_EQ(deploys, 1u) << "stage 5's rifleman";

  // The replay of those turns, from stage 4's end.
  const std::vector<CommandRecord> recorded = *log.Records;
  ResetAll();
  ASSERT_NE(PrefabSpawner::SpawnIntoList1("Base"), nullptr);
  GameFlowController::Instance().SetModeForTesting(GameMode::Replay);
  const size_t sent = NetworkManager::Instance().commands().size();
  run.replayingStage = true;
  run.stage = 4;
  run.phase = BattleState::kWonPhase;
  for (const CommandRecord& r : recorded) {
    if (BattleCommandLog::IsStageTurn(r) && r[1] != static_cast<int64_t>(CommandCode::StageRetry)) {
      run.ReplayStageTurn(r);
    }
  }
  EXPECT_EQ(run.GetStage(), 5);
  EXPECT_EQ(run.GetPhase(), BattleState::kFightPhase);
  EXPECT_EQ(run.enemiesTotal, 1);
  EXPECT_EQ(PickupRegistry::Instance().Entries().size(), 1u);
  EXPECT_EQ(NetworkManager::Instance().commands().size(), sent) << "a replay asks for no stage data";
  run.replayingStage = false;
}

// As each wave starts the battle screen is told the seconds to the next,
// and at the last wave a countdown of none (its banner alone).
TEST_F(BattleStageTest, TheBattleScreenCountsDownToTheNextWaveAndAnnouncesTheLast) {
  testing::BattleScreenRecorder screen;
  BattleState& state = BattleState::Instance();
  state.phase = BattleState::kFightPhase;
  state.stage = 3;  // no row: no drops
  // Waves 1 to 5 at 10, 20, 30, 90 and 120 s.
  ASSERT_TRUE(state.LoadStageGroups(R"([{"id":1,"count":1,"time":10,"wave":1},{"id":1,"count":1,"time":20,"wave":2},)"
                                    R"({"id":1,"count":1,"time":30,"wave":3},{"id":1,"count":1,"time":90,"wave":4},)"
                                    R"({"id":1,"count":1,"time":120,"wave":5}])"));
  auto stepTo = [&state](int32_t seconds) {
    while (state.waveClock < Fixed::FromRaw(static_cast<int64_t>(seconds) * Fixed::kOneRaw)) {
      state.StepStage(Fixed::FromRaw(Fixed::kOneRaw));
    }
  };
  const auto countdown = [](float seconds) { return "ShowWaveCountdown " + std::to_string(seconds); };
  stepTo(10);
  EXPECT_EQ(state.GetWave(), 1);
  EXPECT_EQ(screen.Of("ShowWaveCountdown"), std::vector<std::string>{countdown(10.0f)}) << "wave 2 is 10 s away";
  stepTo(90);
  EXPECT_EQ(state.GetWave(), 4);
  ASSERT_EQ(screen.Of("ShowWaveCountdown").size(), 4u);
  EXPECT_EQ(screen.Of("ShowWaveCountdown").back(), countdown(30.0f)) << "wave 5 at 120 s, the clock at 90";
  stepTo(120);
  EXPECT_EQ(state.GetWave(), 5);
  EXPECT_EQ(screen.Of("ShowWaveCountdown").back(), countdown(0.0f)) << "the last wave has no countdown";
}

}  // namespace
}  // namespace game
