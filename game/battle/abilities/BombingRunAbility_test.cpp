#include "game/battle/abilities/BombingRunAbility.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceLoader.h"

namespace game {
namespace {

constexpr int32_t kDamage = 20;
constexpr float kTick = 1.0f / 64.0f;  // raw 32, exact

using RunState = BombingRunAbility::RunState;

// A bombing run on a 50 x 50 map while a battle is recorded: level 1
// strikes 20 within 2.0; the air unit's prefab (with a model) stands in
// the effect bundle of a data folder of the test's own, and every pooled
// marker is a plain object of its name.
class BombingRunTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, BombingRunAbility::kTypeId);
    entry->SetSingleLevel(1, 1, F(kDamage), F(0), F(0), F(2), F(0));
    CombatDataRegistry::Instance().GetEntries()[BombingRunAbility::kTypeId] = entry;
    RegisterAbilityPrefabTable();
    MakeMap(50, 50);
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    std::random_device rd;
    dir_ = (std::filesystem::temp_directory_path() /
            ("bombingrun-" + std::to_string(::getpid()) + "-" + std::to_string(rd())))
               .string();
    engine::Application::SetDataRoot(dir_);
    testing::WriteUnitPrefabBundle("test/air_unit", "plane", {BombingRunAbility::kAirUnitName}, true);
    BattleEntity::simulationRunning = true;
    BattleCommandLog::Instance().StartRecording();
    host().aim.present = true;
  }
  void TearDown() override {
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    BattleEntity::simulationRunning = false;
    BattleTest::TearDown();
    engine::RestartEngineServices();  // the data root was this fixture's own
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Tick() {
    Step(kTick);
    BattleClock::GetDeltaTime();
    AbilityRegistry::Instance().Update();
  }
  BombingRunAbility* Cast() {
    AbilityRegistry::Instance().Activate(BombingRunAbility::kTypeId, 1, FixedVector{}, nullptr);
    const auto& active = AbilityRegistry::Instance().GetActive();
    return active.empty() ? nullptr : dynamic_cast<BombingRunAbility*>(active.back().Get());
  }
  // The finger down from `from` to `to` for `steps` ticks, let go on the last
  // one when `release`.
  void Draw(const engine::Vector3& from, const engine::Vector3& to, int steps, bool release) {
    host().aim.start = from;
    host().aim.hover = to;
    for (int i = 0; i < steps; ++i) {
      host().aim.touchReleased = release && i == steps - 1;
      Tick();
    }
    host().aim.touchReleased = false;
  }
  ArmedStructure* Defender(double x, double y) {
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }
  // A run along x = 25 from z = 10 towards z = 30, ticked to its end: the
  // records it left, by the tick they came in, and `each` after every tick.
  std::map<int, std::vector<CommandRecord>> LiveRun(const std::function<void()>& each = {}) {
    BombingRunAbility* run = Cast();
    EXPECT_NE(run, nullptr);
    const engine::Ref<BombingRunAbility> alive(run);
    std::map<int, std::vector<CommandRecord>> byTick;
    host().aim.start = {25, 0, 10};
    host().aim.hover = {25, 0, 30};
    auto& log = BattleCommandLog::Instance();
    for (int i = 0; i < 2000 && alive; ++i) {
      const size_t before = log.Records ? log.Records->size() : 0;
      host().aim.touchReleased = i == 30;
      Tick();
      for (size_t r = before; log.Records && r < log.Records->size(); ++r) byTick[i].push_back((*log.Records)[r]);
      if (each) each();
    }
    EXPECT_FALSE(alive) << "the run ends";
    return byTick;
  }

  std::string dir_;
};

TEST_F(BombingRunTest, ALineIsTakenOnlyWhenLongerThanHalfAUnitAndLetGoOrHeldPastFiveSeconds) {
  struct Row {
    const char* name;
    engine::Vector3 to;
    int steps;
    bool release;
    RunState expected;
  };
  const Row rows[] = {
      {"length 0, let go", {10, 0, 10}, 30, true, RunState::Aiming},
      {"length 0.5, let go", {10.5f, 0, 10}, 30, true, RunState::Aiming},
      {"length 0.6, let go", {10.6f, 0, 10}, 30, true, RunState::Pause},
      {"held 4.5 s after arming", {20, 0, 10}, 310, false, RunState::Aiming},
      {"held 5.2 s after arming", {20, 0, 10}, 355, false, RunState::Pause},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BombingRunAbility* run = Cast();
    ASSERT_NE(run, nullptr);
    Draw({10, 0, 10}, row.to, row.steps, row.release);
    EXPECT_EQ(run->state, row.expected);
    EXPECT_EQ(host().aimFrozen, row.expected == RunState::Pause) << "a taken line keeps its points";
    AbilityRegistry::Instance().Reset();
    host().aimFrozen = false;
  }
  EXPECT_EQ(host().effectsLevel, 1) << "the effects level comes back when the ability goes";
}

TEST_F(BombingRunTest, TheRunStrikesThePathPointsOneByOneAndEachEntityOncePerRun) {
  // Between the points z = 21 and z = 19.5, both within 2.0 of it.
  ArmedStructure* between = Defender(25, 20.25);
  const auto byTick = LiveRun();
  EXPECT_EQ(between->GetHealth(), F(1000 - kDamage)) << "hit once";

  std::vector<CommandRecord> shots;
  std::vector<int> shotTicks;
  const CommandRecord* path = nullptr;
  for (const auto& [tick, records] : byTick) {
    for (const CommandRecord& r : records) {
      if (r[1] == static_cast<int64_t>(CommandCode::Ability153Cast)) {
        shots.push_back(r);
        shotTicks.push_back(tick);
      }
      if (r[1] == static_cast<int64_t>(CommandCode::Ability153Path)) path = &r;
    }
  }
  ASSERT_NE(path, nullptr);
  // From beyond the line's end (z = 30) at the far edge down to z = -4.5,
  // 1.5 apart, inside [-5, 55]: 16 points before the end, the end, 23 after.
  ASSERT_EQ(path->size(), 2u + 2u * 40u);
  const std::vector<int64_t> firstPoints(path->begin() + 2, path->begin() + 8);
  EXPECT_EQ(firstPoints, (std::vector<int64_t>{25, 54, 25, 52, 25, 51})) << "whole numbers, cut toward zero";
  EXPECT_EQ((*path)[2 + 2 * 16 + 1], 30) << "the line's end once";
  EXPECT_EQ(path->back(), -4);

  ASSERT_FALSE(shots.empty());
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_EQ(shots[i][6], static_cast<int64_t>(i)) << "shot index";
    EXPECT_EQ(shots[i][5], -1) << "no caster variant";
    if (i > 0) {
      EXPECT_EQ(shotTicks[i] - shotTicks[i - 1], 7) << "0.08 s apart: 6 ticks of 1/64 s, then the shot";
    }
  }
  EXPECT_EQ(shots[0][4], F(54).Raw()) << "the first point first";
  EXPECT_LE(shots.size(), 40u) << "nothing past the path";
  EXPECT_EQ(host().effectsLevel, 1);
  // From the launch on, the battle camera eases to the target height on frame time.
  ASSERT_FALSE(host().cameraEases.empty());
  EXPECT_EQ(host().cameraEases.front(), std::make_pair(70.0f, kTick));
  EXPECT_GT(host().cameraEases.back().second, 4.0f);
}

TEST_F(BombingRunTest, ReplayedRecordsStrikeLikeTheLiveRunEveryTimeAndLeaveTheSameBattle) {
  ArmedStructure* target = Defender(25, 20.25);
  std::vector<int64_t> live;
  std::vector<uint64_t> liveHashes;
  const auto byTick = LiveRun([&] {
    live.push_back(target->GetHealth().Raw());
    liveHashes.push_back(BattleStep::StateHash());
  });
  const uint64_t liveHash = BattleStep::StateHash();
  BattleCommandLog::Instance().Reset();

  // Two replays of the same run: a replayed path starts a run's hit list
  // afresh, so the second hits as the live one did.
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    target->SetHealth(F(1000));
    std::vector<int64_t> replayed;
    std::vector<uint64_t> replayedHashes;
    for (size_t i = 0; i < live.size(); ++i) {
      Step(kTick);
      BattleClock::GetDeltaTime();
      if (auto it = byTick.find(static_cast<int>(i)); it != byTick.end()) {
        for (const CommandRecord& r : it->second) BattleReplay::Instance().Run(r);
      }
      replayed.push_back(target->GetHealth().Raw());
      replayedHashes.push_back(BattleStep::StateHash());
    }
    EXPECT_EQ(replayed, live);
    // The aircraft flies only in the live run: the state leaves it out.
    EXPECT_EQ(replayedHashes, liveHashes);
    EXPECT_EQ(BattleStep::StateHash(), liveHash);
  }
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty()) << "no ability object";

  // The replayed markers stand on the recorded whole-number points.
  auto* prefab = dynamic_cast<BombingRunAbility*>(AbilityRegistry::LoadPrefabAbility(BombingRunAbility::kTypeId));
  ASSERT_NE(prefab, nullptr);
  ASSERT_TRUE(BombingRunAbility::ReplayRecord({0, 31, 3, -4, 7, 52}));
  ASSERT_EQ(prefab->pathMarkers.size(), 2u);
  EXPECT_EQ(prefab->pathMarkers[1]->transform()->position(), (engine::Vector3{7, 1, 52}));

  // Malformed records change nothing.
  EXPECT_FALSE(BombingRunAbility::ReplayRecord({0, 31, 3, -4, 7}));
  EXPECT_FALSE(BombingRunAbility::ReplayRecord({0, 31, int64_t{1} << 40, 0}));
  EXPECT_FALSE(BombingRunAbility::ReplayRecord({0, 30, 1, F(25).Raw(), F(20).Raw(), -1}));
  EXPECT_FALSE(BombingRunAbility::ReplayRecord({0, 29, 1}));
  EXPECT_TRUE(BombingRunAbility::ReplayRecord({0, 29}));
}

// The flight on a component of its own, with an air unit of its own.
class BombingRunFlightTest : public BombingRunTest {
 protected:
  void SetUp() override {
    BombingRunTest::SetUp();
    run_ = engine::GameObject::Create("run")->AddComponent<BombingRunAbility>();
    unit_ = Spawn<BattleUnit>("plane");
    run_->airUnit = unit_;
    run_->finished = false;
  }
  BombingRunAbility* run_ = nullptr;
  BattleUnit* unit_ = nullptr;
};

TEST_F(BombingRunFlightTest, EdgePointsComeFromTheFirstBandPointAndTheBandPointsAfterIt) {
  using Axis = BombingRunAbility::EntryAxis;
  struct Row {
    const char* name;
    std::vector<engine::Vector3> path;
    Axis axis;
    bool turns;
    engine::Vector3 entry, exit, turn;
  };
  const Row rows[] = {
      {"a corner entry takes the x axis",
       {{0.5f, 0, 0.5f}, {20, 0, 20}, {48, 0, 48}},
       Axis::X, true, {0.5f, 0, 0.5f}, {48, 0, 48}, {48, 0, 48}},
      {"along z: the exit on the z edge at the band point's x",
       {{10, 0, 48}, {10, 0, 24}, {10, 0, 0.5f}},
       Axis::Z, false, {10, 0, 48}, {10, 0, 0}, {}},
      {"along x", {{-1, 0, 30}, {24, 0, 30}, {48.5f, 0, 30}}, Axis::X, false, {-1, 0, 30}, {48, 0, 30}, {}},
      {"no band point: the path's ends", {{10, 0, 10}, {20, 0, 20}}, Axis::None, false, {10, 0, 10}, {20, 0, 20}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    run_->entryPoint = run_->exitPoint = run_->turnPoint = engine::Vector3::zero;
    run_->turns = false;
    run_->pathPoints = row.path;
    run_->FindEdgePoints();
    EXPECT_EQ(run_->entryAxis, row.axis);
    EXPECT_EQ(run_->turns, row.turns);
    EXPECT_EQ(run_->entryPoint, row.entry);
    EXPECT_EQ(run_->exitPoint, row.exit);
    EXPECT_EQ(run_->turnPoint, row.turn);
  }
}

TEST_F(BombingRunFlightTest, TheAirUnitSinksFasterWhileHighThenClimbsTwentyAboveItsLowestAndEndsTheRun) {
  // Far from the exit side: descent only.
  run_->entryAxis = BombingRunAbility::EntryAxis::X;
  run_->exitPoint = {100, 0, 0};
  const std::pair<float, float> sinks[] = {{20.5f, 19.9f}, {20.0f, 19.6f}, {12.0f, 11.7f}, {10.0f, 9.8f},
                                           {5.0f, 4.9f},   {2.0f, 2.0f},   {1.0f, 1.0f}};
  for (const auto& [from, to] : sinks) {
    unit_->transform()->SetLocalPosition({0, from, 0});
    run_->StepFlight();
    EXPECT_FLOAT_EQ(unit_->transform()->localPosition().y, to) << from;
    EXPECT_TRUE(run_->descending);
  }

  // At the exit side the climb starts on the same call.
  run_->exitPoint = {0.5f, 0, 0};
  unit_->transform()->SetLocalPosition({0, 3.0f, 0});
  const engine::Ref<BombingRunAbility> alive(run_);
  run_->StepFlight();
  ASSERT_TRUE(run_->climbing);
  const float lowest = run_->lowestHeight;
  EXPECT_FLOAT_EQ(lowest, 2.9f);
  float last = 0.0f;
  int calls = 1;
  while (alive && calls < 1000) {
    last = unit_->transform()->localPosition().y;
    EXPECT_LT(last, lowest + 20.0f);
    run_->StepFlight();
    ++calls;
  }
  EXPECT_FALSE(alive) << "the climb's end discards the ability";
  EXPECT_GE(unit_->transform()->localPosition().y, lowest + 20.0f);
  EXPECT_NEAR(static_cast<float>(calls), 200.0f, 1.0f) << "0.1 a call";
}

}  // namespace
}  // namespace game
