#include "game/battle/core/BattleReplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/FocusTargetPicker.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/base/BattleSetup.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/flow/FlowScreensRecorder_test.h"
#include "game/models/BaseGrid.h"
#include "game/ui/windows/WindowManager.h"
#include "game/json/JsonData.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 32.0f;  // raw 64

// Tells when its object is activated.
class ActivationProbe : public engine::MonoBehaviour {
 public:
  std::function<void()> onEnable;
  void OnEnable() override {
    if (onEnable) onEnable();
  }
};

// The replay through the client: its groups, its base layout and its bar.
class BattleReplayTest : public FlowBattleTest {
 protected:
  void SetUp() override {
    FlowBattleTest::SetUp();
    Step(kFrame);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    FlowBattleTest::TearDown();
  }
  // One waiting (inactive) entity in each group; its group's activation
  // passes the group id on.
  void MakeGroups(const std::vector<int32_t>& ids, const std::function<void(int32_t)>& onActivate) {
    for (int32_t id : ids) {
      auto* member = Spawn<CombatEntity>("member");
      auto* probe = member->gameObject()->AddComponent<ActivationProbe>();
      member->gameObject()->SetActive(false);
      probe->onEnable = [onActivate, id] { onActivate(id); };
      BattleSetup::Instance().AddToGroup(id, member);
    }
  }
  BattleCommandLog& commandLog() { return BattleCommandLog::Instance(); }
  BattleReplay& replay() { return BattleReplay::Instance(); }

  // Loads a report of these frames and records and starts its replay.
  void StartReplay(std::vector<CommandRecord> records, std::vector<int16_t> deltas,
                   std::vector<uint8_t> flags = {}) {
    BattleReport report;
    if (flags.empty()) flags.assign(deltas.size(), 0);
    report.deltas = std::move(deltas);
    report.cameraFlags = std::move(flags);
    report.records = std::move(records);
    report.seed = 77;
    report.battleSeconds = 210;  // the time limit the replay counts down against
    ASSERT_TRUE(commandLog().LoadReport(report.Serialize()));
    commandLog().StartReplay();
  }

  // The main scene's battle frame: the log's step, the abilities and one
  // world tick, and the extra ticks of a fast replay.
  void Frame(float dt = kFrame) {
    Step(dt);
    if (!BattleStep::Run()) return;
    const ReplaySpeed mode = commandLog().GetSpeedMode();
    const int extra = mode == ReplaySpeed::Double ? 1 : (mode == ReplaySpeed::Quadruple ? 3 : 0);
    for (int i = 0; i < extra && commandLog().IsReplaying(); ++i) {
      commandLog().ForgetFrame();
      if (!BattleStep::Run()) break;
    }
  }

  BattleUnit* SpawnTroop(const ReplayDeploy& d) {
    auto* unit = Spawn<BattleUnit>("troop", [&](BattleUnit& u) { u.SetMaxHealth(F(50)); });
    unit->SetId(d.unitId);
    unit->SetPosition(d.point);
    deaths_.emplace_back(unit->AddEventHandler(1, [this](CombatEntity& e) { died_.push_back(e.GetId()); }));
    return unit;
  }

  std::vector<CombatEntity::HandlerRef> deaths_;
  std::vector<int32_t> died_;
};

TEST_F(BattleReplayTest, StoredFramesDriveTheClockAndTheCameraFlag) {
  // Group activations note the frame their record ran in.
  std::vector<std::string> runs;
  BattleSettings::CameraOrientationFlag = true;
  StartReplay({{0, 18, 1}, {0, 18, 2}, {2, 18, 3}}, {64, 128, 0, 32}, {0, 0, 1, 1});
  MakeGroups({1, 2, 3}, [&](int32_t id) {
    runs.push_back(std::to_string(commandLog().ReplayFrame - 1) + ":" + std::to_string(id));
  });
  EXPECT_EQ(BattleRandom::GetStateWords(), [] {
    BattleRandom::Seed(77);
    return BattleRandom::GetStateWords();
  }());
  EXPECT_EQ(engine::Application::targetFrameRate(), 36);  // 4 frames in 224/2048 s

  const int64_t kLive = Fixed::FromFloat(1.0f / 16.0f).Raw();  // a stored 0 takes the engine's time
  const int64_t expectedDeltas[] = {64, 128, kLive, 32};
  const bool expectedFlags[] = {true, false, true, true};  // frame 0's flag is never applied
  for (int f = 0; f < 4; ++f) {
    Frame(f == 2 ? 1.0f / 16.0f : kFrame);
    EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), expectedDeltas[f]) << f;
    EXPECT_EQ(BattleSettings::CameraOrientationFlag, expectedFlags[f]) << f;
  }
  EXPECT_EQ(runs, (std::vector<std::string>{"0:1", "0:2", "2:3"}));
  EXPECT_EQ(commandLog().PreparationElapsed.Raw(), 64 + 128 + kLive + 32);

  // Past the stored frames the battle runs on with live frame times while
  // the bar is open and time is left, and ends when the bar says so.
  testing::FlowScreensRecorder bar;
  bar.replayBarOpen = true;
  Frame(kFrame);
  EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), 64);
  EXPECT_FALSE(BattleWorld::Instance().stopped);
  bar.replayBarOpen = false;
  bar.replayBarExists = true;
  bar.replayStopReached = true;
  Frame(kFrame);
  EXPECT_FALSE(BattleWorld::Instance().stopped) << "a closed bar ends nothing";
  EXPECT_TRUE(bar.replayOrders.empty());
  // Opened again at its stop: the bar is told the end.
  bar.replayBarOpen = true;
  engine::Time::SetTimeScale(2.0f);
  Frame(kFrame);
  const auto ends = bar.ReplayOf(FlowScreens::ReplayCall::SetEndState);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].value, 1);
  EXPECT_FALSE(commandLog().ReplayDeltas.has_value());
  EXPECT_TRUE(BattleWorld::Instance().stopped);  // the same step ended the replay
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_TRUE(commandLog().IsReplaying());  // until the mode is left
}

TEST_F(BattleReplayTest, SpeedModesAndPause) {
  std::vector<int32_t> runs;
  std::vector<CommandRecord> records;
  for (int64_t t = 0; t < 12; ++t) records.push_back({t, 18, t});
  StartReplay(records, std::vector<int16_t>(12, 64));
  MakeGroups({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, [&](int32_t id) { runs.push_back(id); });
  // 300 frames summing to raw 20480 (10 s) are a 30-frame battle.
  {
    BattleCommandLog& log = commandLog();
    std::vector<int16_t> deltas(280, 68);
    deltas.resize(300, 72);
    log.SetReplayFrames(deltas, std::vector<uint8_t>(300, 0));
    log.StartReplay();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    log.SetReplayFrames(std::vector<int16_t>(12, 64), std::vector<uint8_t>(12, 0));
  }

  commandLog().SetSpeedMode(ReplaySpeed::Quadruple);
  EXPECT_EQ(engine::Time::timeScale(), 4.0f);
  Frame();  // four stored frames and their records
  EXPECT_EQ(runs, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(commandLog().ReplayFrame, 4);

  commandLog().TogglePause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(BattleWorld::Instance().stopped);
  Frame();
  Frame();
  EXPECT_EQ(commandLog().ReplayFrame, 4);  // nothing consumed while paused
  commandLog().SetSpeedMode(ReplaySpeed::Double);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  commandLog().TogglePause();
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  Frame();
  EXPECT_EQ(runs, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(BattleReplayTest, DeploymentsAndRecordedKills) {
  replay().hasTroopRow = [](TroopType type) { return type == TroopTypeOf(2); };
  replay().deployTroop = [this](const ReplayDeploy& d) { return SpawnTroop(d); };
  // The deploy marker from the effect bundle.
  testing::ScopedBattleData data;
  engine::Prefabs::Register("test/marker", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("marker", parent);
    go->AddComponent<BattleUnit>();
    return go;
  });
  engine::AssetBundleWriter effects;
  effects.AddPrefab(BattleCommandLog::kDeployMarkerPrefab, "test/marker");
  effects.AddTextAsset("1|effects", "");
  effects.SetMainAsset("1|effects");
  testing::WriteBuiltInBundle(PrefabSpawner::kEffectBundle, effects.ToBytes());
  engine::Transform* mapRoot = engine::GameObject::Create("map")->transform();
  BattleSettings::MapRoot = mapRoot;

  // A structure of the base layout and one an ability registered.
  auto* tower = Spawn<CombatEntity>("tower", [](CombatEntity& c) { c.category = kCategoryArmedStructure; });
  MakeMap(20, 20);
  BattleWorld::Instance().PlaceFootprint(tower, 40, 2, 2, 2, 2);
  auto* spawned = Spawn<CombatEntity>("spawned", [](CombatEntity& c) { c.category = kCategoryBuilding; });
  spawned->SetId(41);
  // A building the base layout made for the replay, which the world does not place.
  auto* laidOut = Spawn<CombatEntity>("laid out", [](CombatEntity& c) { c.category = kCategoryBuilding; });
  laidOut->SetId(44);
  BaseGrid::Instance().entities.emplace_back(laidOut);

  const CommandRecord deploy = {0, 0, 5, 2, 4096, 2048, 1, 0, 1, 0, 0, 0, 0};
  StartReplay({deploy,
               {0, 0, 6, 2, 0, 0, 1, 0, 1, 0, 0, 0, 0},
               {0, 0, 7, 3, 0, 0, 1, 0, 1, 0, 0, 0, 0},  // no row: nothing
               {1, 0, 5, 2, 0, 0, 1, 1, 1, 0, 0, 0, 0},  // the id again: the first unit keeps it
               {3, 42, 5},
               {4, 42, 5},
               {4, 41, 40},
               {4, 41, 41},
               {4, 41, 44},
               {4, 43, 0}},
              std::vector<int16_t>(6, 64));
  commandLog().RegisterReplayObject(spawned, 41);
  auto* commander = Spawn<CombatEntity>("commander", [](CombatEntity& c) { c.category = kCategoryCommander; });
  commandLog().RegisterReplayCommander(0, commander);

  Frame();
  CombatEntity* unit = commandLog().FindReplayUnit(5);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetPosition(), (FixedVector{R(4096), R(2048)}));
  EXPECT_NE(commandLog().FindReplayUnit(6), nullptr);
  EXPECT_EQ(commandLog().FindReplayUnit(7), nullptr);
  EXPECT_EQ(commandLog().DeployMarkerCount, 2);
  EXPECT_EQ(commandLog().PreparationElapsed, F(10030));  // the first deployment ends the preparation
  // One marker, set off toward the first of eight directions, below the map.
  const PrefabSpawner::ObjectList& markers = PrefabSpawner::SpawnedList3();
  ASSERT_EQ(markers.size(), 1u);
  auto* marker = markers[0]->GetComponent<BattleUnit>();
  EXPECT_EQ(marker->GetPosition(), (FixedVector{R(4096 - 2048), R(2048)}));
  EXPECT_EQ(marker->transform()->parent(), mapRoot);

  // A lethal hit before its death record is due (tick 3) leaves 1.0.
  unit->TakeDamage(DamageMessage(F(500), "", 0, 0));
  EXPECT_EQ(unit->GetHealth(), F(1));
  Frame();
  EXPECT_EQ(commandLog().FindReplayUnit(5), unit);
  EXPECT_TRUE(log().Contains("Replay deploys id 5 twice"));

  Frame();
  EXPECT_NE(unit->GetState(), CombatEntity::kStateDead);
  // Between the steps of frames 2 and 3 the record is due: the hit kills, as
  // it did live, and uses the record up; the second record changes nothing.
  unit->TakeDamage(DamageMessage(F(500), "", 0, 0));
  EXPECT_EQ(unit->GetState(), CombatEntity::kStateDead);
  EXPECT_EQ(unit->GetHealth(), Fixed::Zero);
  EXPECT_EQ(died_, std::vector<int32_t>{5});
  Frame();
  Frame();
  EXPECT_EQ(died_, std::vector<int32_t>{5});
  EXPECT_EQ(tower->GetState(), CombatEntity::kStateDead);
  EXPECT_EQ(spawned->GetState(), CombatEntity::kStateDead);
  EXPECT_EQ(laidOut->GetState(), CombatEntity::kStateDead);
  EXPECT_EQ(commander->GetState(), CombatEntity::kStateDead);
}

TEST_F(BattleReplayTest, CommandsReachTheirOperations) {
  std::vector<std::string> calls;
  auto* commander = Spawn<CombatEntity>("commander", [](CombatEntity& c) { c.category = kCategoryCommander; });
  commander->SetId(3);
  auto* troop = Spawn<BattleUnit>("troop");
  troop->SetId(5);
  auto* target = Spawn<CombatEntity>("target", [](CombatEntity& c) { c.category = kCategoryArmedStructure; });
  target->SetId(9);
  auto* picker = troop->gameObject()->AddComponent<FocusTargetPicker>();
  engine::Prefabs::Register("Abilities/" + *AbilityRegistry::GetAssetName(106), [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("ability", parent);
    go->AddComponent<BattleAbility>();
    return go;
  });

  StartReplay({{0, 2, 301, 2, 3, 1},
               {0, 2, 302, 1, -1, 0},  // no commander; not immediate
               {0, 3},
               {0, 4, 2, 9},
               {0, 4, 2, 10},  // no such target
               {0, 5, 100, 200},
               {0, 5, -100, 200},
               {0, 18, 12},
               {0, 22, 5, 2, 9},
               {0, 22, 3, 2, 9},  // a commander is no troop
               {0, 8, 106, 2, 10, 20, -1},
               {0, 8, 104, 2, 10, 20, -1}},  // replayed by its own commands
              {64});
  // Loading the report set the army's groups up anew.
  MakeGroups({12}, [&](int32_t g) { calls.push_back("group " + std::to_string(g)); });
  Frame();
  // The aiming codes (2 to 5) go to the combat data registry itself; skills
  // without data rows aim at nothing here (the demo battle replays real ones).
  const std::vector<std::string> expected = {"group 12"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(picker->GetChosenTarget(), target) << "the troop's focus takes the recorded target";
  ASSERT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u);
  EXPECT_EQ(AbilityRegistry::Instance().GetActive()[0]->GetTypeId(), 106);

  // Leaving the replay ends the abilities with it.
  commandLog().Reset();
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  EXPECT_EQ(commandLog().State, CommandLogState::Idle);
}

TEST_F(BattleReplayTest, CommanderOrdersReplayOnTheUnitItselfAndGrowNoLog) {
  auto* commander = Spawn<CommanderUnit>("commander");
  commander->SetId(3);
  auto* troop = Spawn<BattleUnit>("troop");
  troop->SetId(5);
  auto* target = Spawn<CombatEntity>("target", [](CombatEntity& c) { c.category = kCategoryArmedStructure; });
  target->SetId(9);
  // One record a frame, so each order can be read off the commander.
  StartReplay({{0, 6, 3, 4096, 6144},
               {1, 7, 3, 2, 9},
               {2, 7, 3, 2, 10},         // the target is gone: no order
               {3, 6, 5, 8192, 0},       // a troop is no commander
               {4, 6, 99, 8192, 0}},     // nor is an unknown id
              std::vector<int16_t>(5, 64));
  const size_t recorded = commandLog().Records ? commandLog().Records->size() : 0;
  struct Row {
    int64_t pointRaw;  // x of the ordered point
    CombatEntity* target;
  };
  const Row rows[] = {{4096, nullptr},
                      {target->GetPosition().x.Raw(), target},
                      {target->GetPosition().x.Raw(), target},
                      {target->GetPosition().x.Raw(), target},
                      {target->GetPosition().x.Raw(), target}};
  for (size_t f = 0; f < std::size(rows); ++f) {
    Frame();
    EXPECT_EQ(commander->orderedPoint.x.Raw(), rows[f].pointRaw) << f;
    EXPECT_EQ(commander->GetOrderedTarget(), rows[f].target) << f;
    EXPECT_TRUE(commander->newOrder) << "a commander outside the world keeps its order untaken " << f;
  }
  EXPECT_EQ(commander->orderedPoint.y.Raw(), target->GetPosition().y.Raw());
  EXPECT_FALSE(commander->markersSuppressed) << "the commander's own steps move its markers again";
  EXPECT_EQ(troop->moveOrderKind, 0);
  EXPECT_EQ(commandLog().Records ? commandLog().Records->size() : 0, recorded) << "a replay records nothing";
}

}  // namespace
}  // namespace game
