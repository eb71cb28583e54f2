#include "game/battle/core/BattleCommandLog.h"

#include <gtest/gtest.h>

#include "engine/io/Application.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/TestBattleHost_test.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatEntity.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 32.0f;  // raw 64

class BattleCommandLogTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Step(kFrame);  // frame 1: a battle never starts on the engine's first frame
  }
  void TearDown() override {
    engine::Time::SetMaximumDeltaTime(1.0f / 3.0f);
    engine::Time::SetTimeScale(1.0f);
    BattleTest::TearDown();
  }
  BattleCommandLog& log() { return BattleCommandLog::Instance(); }
  const std::vector<CommandRecord>& records() { return *log().Records; }
  static FixedVector P(int64_t x, int64_t y) { return {R(x), R(y)}; }
};

TEST_F(BattleCommandLogTest, RecordsCarryTheTickOfTheirFrame) {
  log().StartRecording();
  EXPECT_TRUE(BattleEntity::simulationRunning);
  EXPECT_EQ(log().CommittedFrames, 0);
  Step(kFrame);
  log().RecordSkillCancel();
  log().RecordKillEntity(3);  // same frame: same tick, no second delta
  EXPECT_EQ(log().RecordedDeltas->size(), 1u);
  Step(kFrame);
  Step(kFrame);
  log().RecordKillCommander(1);
  ASSERT_EQ(records().size(), 3u);
  EXPECT_EQ(records()[0], (CommandRecord{0, 3}));
  EXPECT_EQ(records()[1], (CommandRecord{0, 42, 3}));
  EXPECT_EQ(records()[2], (CommandRecord{1, 43, 1}));  // frames nobody stepped are not stored
  EXPECT_EQ(*log().RecordedDeltas, (std::vector<int16_t>{64, 64}));
}

TEST_F(BattleCommandLogTest, RecordsOnlyWhileRecording) {
  for (CommandLogState state : {CommandLogState::Idle, CommandLogState::ReplayReady, CommandLogState::Replaying}) {
    log().State = state;
    log().RecordKillEntity(3);
    EXPECT_FALSE(log().Records.has_value());
  }
  log().SetReplayReady(false);
  EXPECT_EQ(log().State, CommandLogState::Replaying);
  log().SetReplayUnavailable(true);
  EXPECT_TRUE(log().IsReplayUnavailable());
}

TEST_F(BattleCommandLogTest, ArgumentsOfEachCode) {
  log().StartRecording();
  Step(kFrame);
  CombatEntity* e = Spawn<CombatEntity>("e", [](CombatEntity& c) { c.category = kCategoryUnit; });
  e->SetId(77);
  log().RecordDeploy(5, TroopTypeOf(2), P(-2048, 4096), 3, true, false, true, R(-1), 9, 11);
  log().RecordDeployCommander(6, 13, 4, 2, P(1, 2), false, true, false, {{ItemStatType::Health, R(100)}, {ItemStatType::Stat6, R(-5)}});
  log().RecordSkillSelect(301, 2, 13, true);
  log().RecordSkillTargetEntity(e->gameObject());
  log().RecordSkillTargetEntity(nullptr);
  log().RecordAbility(150, 2, P(10, 20), e);
  e->SetDestroyed(true);
  log().RecordAbility(150, 2, P(10, 20), e);
  log().RecordAbility103Moved(P(1, 2), P(3, 4), R(5));
  log().RecordBombingRunPath({{1.9f, 7.0f, -2.7f}, {-0.5f, 0.0f, 3.2f}});
  log().RecordAbility122Cast(1, P(8, 9));
  const std::vector<CommandRecord> expected = {
      {0, 0, 5, 2, -2048, 4096, 3, 1, 0, 1, -1, 9, 11},
      {0, 1, 6, 13, 4, 2, 1, 2, 0, 1, 0, 100, 0, 0, 0, 0, -5},
      {0, 2, 301, 2, 13, 1},
      {0, 4, 3, 77},
      {0, 4, -1, -1},
      {0, 8, 150, 2, 10, 20, 77},
      {0, 8, 150, 2, 10, 20, -1},
      {0, 13, 1, 2, 3, 4, 5},
      {0, 31, 1, -2, 0, 3},
      {0, 39, 1, 8, 9},
  };
  EXPECT_EQ(records(), expected);
}

TEST_F(BattleCommandLogTest, SeedComesFromTheFrameCount) {
  Steps(70000 - engine::Time::frameCount(), kFrame);
  ASSERT_EQ(engine::Time::frameCount(), 70000);
  log().StartRecording();
  EXPECT_EQ(log().Seed, 4464);
  BattleRandom::Seed(4464);
  const int32_t expected = BattleRandom::Next();
  log().StartRecording();
  EXPECT_EQ(BattleRandom::Next(), expected);
}

// A battle recorded or replayed over one that still stands starts without
// its graves and conversions: a grave raiser would raise them.
TEST_F(BattleCommandLogTest, ABattleStartsWithoutTheGravesOfTheOneBefore) {
  for (const bool replay : {false, true}) {
    SCOPED_TRACE(replay);
    Battle::Current().graves().push_back({FixedVector::FromFloats(4.0f, 5.0f), 2});
    Battle::Current().convertedUnitIds().push_back(7);
    if (replay) {
      log().StartReplay();
    } else {
      log().StartRecording();
    }
    EXPECT_TRUE(Battle::Current().graves().empty());
    EXPECT_TRUE(Battle::Current().convertedUnitIds().empty());
  }
}

TEST_F(BattleCommandLogTest, DeltasBeyondSixteenBitsAreCappedForTheBattleToo) {
  engine::Time::SetMaximumDeltaTime(100.0f);
  log().StartRecording();
  struct Case {
    float seconds;
    int16_t stored;
  };
  // Raw 70000 and 40000 would wrap to 4464 and -25536; both hold 32767.
  const Case cases[] = {{70000.0f / 2048.0f, 32767}, {40000.0f / 2048.0f, 32767}, {0.5f, 1024}};
  for (const Case& c : cases) {
    Step(c.seconds);
    log().Step();
    EXPECT_EQ(log().RecordedDeltas->back(), c.stored);
    EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), c.stored);  // what the frame's ticks use
  }
  EXPECT_EQ(BattleClock::GetTime().Raw(), 32767 + 32767 + 1024);
}

TEST_F(BattleCommandLogTest, CameraFlagsAndFramesOfAStoppedWorldAreDropped) {
  log().StartRecording();
  Step(kFrame);
  BattleSettings::CameraOrientationFlag = false;
  log().Step();
  Step(kFrame);
  BattleSettings::CameraOrientationFlag = true;
  log().Step();
  EXPECT_EQ(log().CommittedFrames, 2);
  BattleWorld::Instance().stopped = true;
  Step(kFrame);
  log().RecordSkillCancel();  // steps a frame while the world stands still
  EXPECT_EQ(log().RecordedDeltas->size(), 3u);
  log().Step();
  EXPECT_EQ(log().RecordedDeltas->size(), 2u);
  EXPECT_EQ(*log().RecordedCameraFlags, (std::vector<uint8_t>{0, 1}));
  BattleWorld::Instance().stopped = false;
  Step(kFrame);
  log().Step();
  EXPECT_EQ(log().RecordedDeltas->size(), 3u);
}

// A wave run's stage turn ends with whether what it destroys is gone before
// its tick, which is where its replay runs it: after the frame's world tick,
// while the world stands still, or as it stops the world (the restart).
TEST_F(BattleCommandLogTest, AStageTurnSaysWhetherItCameAfterItsFramesTick) {
  log().StartRecording();
  BattleWorld& world = BattleWorld::Instance();
  Step(kFrame);
  log().Step();  // tick 0's frame, its world tick still to come
  log().RecordStageAdvance(2);
  log().RecordStageRetry(2);
  world.tickedFrame = engine::Time::frameCount();
  log().RecordStageLoaded(2);
  world.stopped = true;
  Step(kFrame);
  log().RecordStagePickup(4, 1, 2, {5, 6, 7, 8});
  world.stopped = false;
  const std::vector<CommandRecord> expected = {
      {0, 49, 2, 0},
      {0, 52, 2, 1},
      {1, 51, 2, 1},
      {1, 50, 4, 1, 2, 5, 6, 7, 8, 1},  // the next tick to run
  };
  EXPECT_EQ(records(), expected);
  // Each reads back from the report as it was written.
  const std::optional<BattleReport> report = BattleReport::Parse(log().BuildReport().Serialize());
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->records, expected);
  for (const CommandRecord& r : expected) EXPECT_TRUE(BattleCommandLog::IsStageTurn(r)) << r[1];
  EXPECT_FALSE(BattleCommandLog::IsStageTurn({0, 48, 1, 2, 3}));
}

// In a replay an early stage turn runs once, after the tick before its own
// (the mode's step asks for it there), so what it destroys is gone by its
// tick as it was; a turn that came before its frame's tick runs with that
// tick's records, before it.
TEST_F(BattleCommandLogTest, AReplayRunsAnEarlyStageTurnAfterTheTickBeforeItsOwn) {
  struct TurnHost : TestBattleHost {
    // Code, the tick just run or about to run, and whether it came after the tick.
    std::vector<std::vector<int64_t>> turns;
    bool afterTick = false;
    void ReplayStageTurn(const std::vector<int64_t>& r) override {
      turns.push_back({r[1], BattleCommandLog::Instance().ReplayFrame - 1, afterTick ? 1 : 0});
    }
  } host;
  const int32_t rate = engine::Application::targetFrameRate();
  log().Records = std::vector<CommandRecord>{
      {1, 49, 2, 0}, {2, 52, 2, 1}, {2, 50, 4, 1, 2, 5, 6, 7, 8, 1}, {2, 51, 2, 1}, {3, 49, 3, 0}};
  log().SetReplayFrames({64, 64, 64, 64, 64}, {0, 0, 0, 0, 0});
  log().StartReplay();
  for (int frame = 0; frame < 5; ++frame) {
    Step(kFrame);
    host.afterTick = false;
    log().Step();
    host.afterTick = true;  // the world's tick, then the mode's step
    log().RunEarlyStageTurns();
  }
  const std::vector<std::vector<int64_t>> expected = {
      {49, 1, 0}, {52, 1, 1}, {50, 1, 1}, {51, 1, 1}, {49, 3, 0}};
  EXPECT_EQ(host.turns, expected);
  log().Reset();
  engine::Application::SetTargetFrameRate(rate);
}

TEST_F(BattleCommandLogTest, ResetEndsTheBattleAndKeepsTheSeed) {
  log().StartRecording();
  const int32_t seed = log().Seed;
  log().RequestedBattleId = 99;
  log().SetSpeedMode(ReplaySpeed::Quadruple);
  EXPECT_EQ(engine::Time::timeScale(), 4.0f);
  ArmedStructure* marker = Spawn<ArmedStructure>("marker");
  engine::Ref<ArmedStructure> handle(marker);
  log().ReplayTurret = marker;
  log().Reset();
  Step(kFrame);
  EXPECT_FALSE(handle);
  EXPECT_EQ(log().State, CommandLogState::Idle);
  EXPECT_FALSE(log().Records.has_value());
  EXPECT_FALSE(log().RecordedDeltas.has_value());
  EXPECT_FALSE(BattleEntity::simulationRunning);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(log().Seed, seed);
  EXPECT_EQ(log().RequestedBattleId, 99);
  EXPECT_TRUE(log().MarkNextUnit);
  EXPECT_EQ(BattleCommandLog::GetClientVersion(), 20100);
}

TEST_F(BattleCommandLogTest, RemainingSecondsOfThePhases) {
  log().PreparationElapsed = F(10.5);
  EXPECT_EQ(log().GetRemainingSeconds(), 20);
  log().PreparationElapsed = F(31);
  log().BattleElapsed = F(100.9);
  EXPECT_EQ(log().GetRemainingSeconds(), 110);
  EXPECT_EQ(log().GetRemainingBattleSeconds(), 110);
}

}  // namespace
}  // namespace game
