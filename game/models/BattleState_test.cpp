// The wave-defence lobby's values: entries and their regeneration, the
// entry price, the unlock test, the loadout's time left and the stage
// achievements of the best stage.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/WallClock.h"
#include "game/api/NetTestFixture_test.h"
#include "game/base/PlayerProfile.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/models/BattleState.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/ClientSession.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/ServerConfig.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/flow/TutorialManager.h"
#include "game/platform/AchievementService.h"

namespace game {
namespace {

constexpr int64_t kNow = 1'700'000'000;

class BattleLobbyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::SetFixedUtcMillis(kNow * 1000);
    ClientSession::Restart();
    BattleState::Instance().Reset();
  }
  void TearDown() override {
    BattleState::Instance().Reset();
    PlayerProfile::Instance().Reset();
    ClientSession::Restart();
    engine::WallClock::Reset();
  }
  static BattleState& State() { return BattleState::Instance(); }
};

TEST_F(BattleLobbyTest, UsingAnEntryStartsTheClockOnlyWhenTheStockWasFull) {
  struct Case {
    int32_t entries;
    int32_t left;
    int64_t clock;
  };
  // The maximum is 3 until the game constants say otherwise.
  for (const Case c : {Case{3, 2, kNow}, Case{2, 1, 500}, Case{0, 0, 500}}) {
    SCOPED_TRACE(c.entries);
    State().entries = c.entries;
    State().entryRegenStart = 500;
    State().ConsumeEntry();
    EXPECT_EQ(State().GetEntries(), c.left);
    EXPECT_EQ(State().entryRegenStart, c.clock);
  }
}

TEST_F(BattleLobbyTest, RegenerationCreditsWholePeriodsUpToTheMaximum) {
  struct Case {
    const char* name;
    int64_t elapsed;
    int32_t entries;
    int32_t after;
    int64_t clockMoved;
    int32_t secondsToNext;
  };
  // 43200 s a period: 30 h are two periods and 6 h into the third.
  for (const Case c : {Case{"30 h, capped", 108000, 2, 3, 86400, 21600}, Case{"30 h", 108000, 0, 2, 86400, 21600},
                       Case{"inside the first period", 100, 1, 1, 0, 43100},
                       Case{"one second short of a period", 43199, 1, 1, 0, 1},
                       Case{"exactly one period", 43200, 1, 2, 43200, 43200},
                       Case{"a start more than a period ahead", -50000, 1, 1, 0, 93200}}) {
    SCOPED_TRACE(c.name);
    State().entries = c.entries;
    State().entryRegenStart = kNow - c.elapsed;
    EXPECT_EQ(State().UpdateEntries(), c.secondsToNext);
    EXPECT_EQ(State().GetEntries(), c.after);
    EXPECT_EQ(State().entryRegenStart, kNow - c.elapsed + c.clockMoved);
    EXPECT_EQ(State().AreEntriesFull(), c.after == 3);
  }
}

TEST_F(BattleLobbyTest, AnEntryIsPaidForOnlyWhenNoneIsLeft) {
  State().SetEntryPrice(50);
  State().entries = 1;
  EXPECT_EQ(State().GetEntryPrice(), 0);
  State().entries = 0;
  EXPECT_EQ(State().GetEntryPrice(), 50);
}

TEST_F(BattleLobbyTest, TheModeOpensAtTheMainLevelOnceTheTutorialIsPastItsStep) {
  struct Case {
    int32_t level;
    bool done;
    int32_t step;
    bool open;
  };
  for (const Case c : {Case{4, false, 3002, true}, Case{4, false, 3001, false}, Case{4, true, 1, true},
                       Case{3, true, 3002, false}}) {
    SCOPED_TRACE(std::to_string(c.level) + " at step " + std::to_string(c.step));
    PlayerProfile::Instance().SetValue(1, c.level);
    TutorialManager::Instance().SetDone(c.done);
    TutorialManager::Instance().SetStep(c.step);
    EXPECT_EQ(BattleState::IsLevelFeatureUnlocked(), c.open);
  }
}

TEST_F(BattleLobbyTest, TheTimerRunsOnServerTimeAndTheCooldownNeverGoesBelowZero) {
  BattleState& state = State();
  state.StartTimer();
  EXPECT_FALSE(state.IsTimerDone());
  EXPECT_EQ(state.GetTimerElapsed(), 0);
  EXPECT_EQ(state.GetTimerFraction(), (std::pair<float, float>{1.0f, 2000.0f}));
  engine::WallClock::SetFixedUtcMillis(kNow * 1000 + 2000);
  EXPECT_EQ(state.GetTimerFraction().first, 0.0f);
  EXPECT_TRUE(state.IsTimerDone());
  EXPECT_EQ(state.timerDeadline, 0) << "done once, cleared";
  // 32 s since the cooldown began: 30 before the start, 2 since.
  state.cooldownStart = (kNow - 30) * 1000;
  for (const auto& [total, left] : {std::pair{100, 68}, std::pair{10, 0}}) {
    EXPECT_EQ(state.GetSecondsLeft(total), left) << total;
  }
}

TEST_F(BattleLobbyTest, TheLoadoutShowsItsTimeLeftOrThatItHasExpired) {
  State().loadoutEndTime = static_cast<int32_t>(kNow + 90);
  EXPECT_EQ(State().GetLoadoutRemainingText(), DurationFormatter::Format(90));
  for (const int64_t end : {kNow, kNow - 5}) {
    State().loadoutEndTime = static_cast<int32_t>(end);
    EXPECT_EQ(State().GetLoadoutRemainingText(), BattleState::kLoadoutExpiredText);
  }
}

// The service with the achievement table and an empty load behind it, so
// that each reported event shows as progress on its record.
// What the battle screen hands the model: a bought ability is owned once,
// and the end of its aim leaves no battle item chosen and no bought ability
// waiting for its place.
TEST_F(BattleLobbyTest, ABoughtAbilityIsOwnedOnceAndTheAimsEndClearsTheItemAndTheTarget) {
  State().ownedAbilities = {104};
  for (int32_t type : {121, 104, 121}) State().AddOwnedAbility(type);
  EXPECT_EQ(State().ownedAbilities, (std::vector<int32_t>{104, 121}));

  BattleItemModel& items = BattleItemModel::Instance();
  items.SetSelectedKind(BattleItemModel::kRepair);
  State().targetedAbilityType = 105;
  State().EndAbilityTargeting();
  EXPECT_EQ(items.GetSelectedKind(), BattleItemModel::kNone);
  EXPECT_EQ(State().targetedAbilityType, 0);
  items.Reset();
}

// The tier follows the stage a run starts from, not the best stage reached.
class FeatureStateTest : public NetTest {
 protected:
  void TearDown() override {
    BattleState::Instance().Reset();
    NetTest::TearDown();
  }
};

TEST_F(FeatureStateTest, TheTierIsTheLastThresholdTheCheckpointStageReaches) {
  WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kBattleThresholdTable),
                                     {{"1", "1"}, {"10", "2"}, {"30", "3"}})});
  GameDataRegistry::ResetRegistry();
  struct Case {
    int32_t best, checkpoint, tier;
  };
  for (const Case c : {Case{35, 12, 2}, Case{12, 35, 3}, Case{40, 0, 0}, Case{9, 10, 2}}) {
    SCOPED_TRACE(c.checkpoint);
    BattleState::Instance().ApplyFeatureState(2, c.best, c.checkpoint, 0, 0);
    EXPECT_EQ(BattleState::Instance().GetTier(), c.tier);
    EXPECT_EQ(BattleState::Instance().GetCheckpointStage(), c.checkpoint);
    EXPECT_EQ(BattleState::Instance().GetBestStage(), c.best);
  }
}

class StageAchievementTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    BattleState::Instance().Reset();
    // As at the start of a process.
    BattleState::Instance().achievementCheckPending = true;
    // Reach-value rows: the row of kind 10 + n has the target 5 * (n + 1).
    std::vector<std::vector<std::string>> rows;
    for (size_t n = 0; n < BattleState::kStageAchievementRows.size(); ++n) {
      std::vector<std::string> row(15);
      row[0] = std::to_string(BattleState::kStageAchievementRows[n]);
      row[4] = "2";
      row[5] = std::to_string(5 * (n + 1));
      row[6] = "[]";
      rows.push_back(row);
    }
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kAchievementTable), rows)});
    ServerConfig::SetEndpointAddresses(Endpoint::Achievement, server_->HostUrl("/"), server_->Url("/"));
    for (std::string_view path : {AchievementService::kLoadPath, AchievementService::kProgressPath}) {
      server_->ServeSigned("/" + std::string(path), "",
                           [](const FakeGameServer::Signed&) { return std::string(R"({"list":[]})"); });
    }
    AchievementService::Instance().Load();
    ASSERT_TRUE(Flush());
    ASSERT_TRUE(AchievementService::Instance().IsLoaded());
  }
  void TearDown() override {
    BattleState::Instance().Reset();
    NetTest::TearDown();
  }
  // The count of each row's record, 0 for a row nothing was reported to.
  static std::vector<int32_t> Counts() {
    std::vector<int32_t> out;
    for (const int32_t id : BattleState::kStageAchievementRows) {
      const AchievementProgress* record = AchievementService::Instance().GetRecords().find(id);
      out.push_back(record != nullptr ? record->count : 0);
    }
    return out;
  }
};

TEST_F(StageAchievementTest, TheBestStageReportsEveryKindUpToTheHighestReachedOnce) {
  BattleState& state = BattleState::Instance();
  const std::vector<int32_t> none(BattleState::kStageAchievementRows.size(), 0);
  state.bestStage = 4;  // below the first target
  state.ReportStageAchievements();
  EXPECT_FALSE(state.achievementCheckPending);
  EXPECT_EQ(Counts(), none);

  // 20 is the target of row 27 (kind 13): kinds 10 to 13, each with its own
  // target; kind 10 counts 1 whatever it is given.
  state.achievementCheckPending = true;
  state.bestStage = 20;
  state.ReportStageAchievements();
  const std::vector<int32_t> toKind13 = {1, 10, 15, 20, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Counts(), toKind13);
  state.bestStage = 55;
  state.ReportStageAchievements();
  EXPECT_EQ(Counts(), toKind13) << "once per process";
  // A new login is no new process: the ladder is not reported again.
  state.Reset();
  EXPECT_FALSE(state.achievementCheckPending);
  state.bestStage = 55;
  state.ReportStageAchievements();
  EXPECT_EQ(Counts(), toKind13);
}

TEST_F(StageAchievementTest, ANewLoginForgetsTheShowcaseRecordTheWaveTimesAndTheGarrisons) {
  BattleState& state = BattleState::Instance();
  state.timedRun = std::make_shared<TimedRunRecord>();
  state.waveStartTimes[1] = 30;
  state.garrisonUnits.insert_or_assign(4, std::vector<engine::Ref<BattleUnit>>{});
  state.restorePending = true;
  state.SetEntryPrice(7);
  state.ResetFeatureState();
  EXPECT_EQ(state.timedRun, nullptr);
  EXPECT_TRUE(state.waveStartTimes.empty());
  EXPECT_EQ(state.garrisonUnits.find(4), nullptr);
  EXPECT_FALSE(state.restorePending);
  EXPECT_EQ(state.GetEntryPrice(), 7) << "the entry price stays";
}

}  // namespace
}  // namespace game
