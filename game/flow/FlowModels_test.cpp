// The flow's small models: battle statistics by key, the friendly-battle
// list's summary and mark runs, and the controller's queries and tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/base/EnvironmentPreset.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/FriendBattleList.h"
#include "game/flow/GameFlowController.h"

namespace game {
namespace {

class FlowModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientSession::Restart();
  }
  void TearDown() override { SetUp(); }
};

// The model changes only keys the server sent; a text that is not a number
// is never overwritten, reads 0 and is logged instead of throwing.
TEST_F(FlowModelsTest, StatisticsChangeOnlyHeldKeys) {
  engine::LogCapture log;
  DebugLog::SetEnabled(true);
  BattleStatsModel& stats = BattleStatsModel::Instance();
  stats.values.insert_or_assign("wins", "41");
  stats.values.insert_or_assign("bad", "4x");
  stats.values.insert_or_assign(std::string(BattleStatsModel::kChoiceTrueKey), "0");

  stats.Add("wins", 1);
  stats.Add("absent", 1);
  stats.Set("absent", "5");
  stats.Add("bad", 1);
  EXPECT_EQ(*stats.values.find("wins"), "42");
  EXPECT_FALSE(stats.values.contains("absent"));
  EXPECT_EQ(stats.GetValue("absent"), 0);
  EXPECT_EQ(*stats.values.find("bad"), "4x");
  EXPECT_EQ(stats.GetValue("bad"), 0);
  EXPECT_TRUE(log.Contains("bad"));

  stats.Set("wins", "7");
  EXPECT_EQ(stats.GetValue("wins"), 7);

  // Choices count only once the statistics are loaded.
  stats.RecordChoice(true);
  EXPECT_EQ(stats.GetValue(BattleStatsModel::kChoiceTrueKey), 0);
  stats.loaded = true;
  stats.RecordChoice(true);
  EXPECT_EQ(stats.GetValue(BattleStatsModel::kChoiceTrueKey), 1);
  stats.ClearLoaded();
  EXPECT_FALSE(stats.loaded);
}

TEST_F(FlowModelsTest, SummaryCountsWinsLossesAndPoints) {
  struct Case {
    const char* name;
    BattleRecordSummary before;
    bool won;
    int32_t points;
    BattleRecordSummary after;
  };
  const Case cases[] = {
      {"win at 50 %", {4, 4, 50, 50, 100, 100}, true, 30, {5, 5, 60, 60, 130, 130}},
      {"loss at 50 %", {4, 4, 50, 50, 100, 100}, false, 30, {5, 5, 40, 40, 70, 70}},
      // Only the second points figure stops at 0.
      {"loss below zero", {1, 1, 0, 0, 20, 20}, false, 30, {2, 2, 0, 0, -10, 0}},
      // Three wins of three rounds to one stored text form.
      {"a third", {2, 2, 50, 50, 0, 0}, true, 0, {3, 3, 66.67f, 66.67f, 0, 0}},
      {"the first battle", {0, 0, 0, 0, 0, 0}, true, 5, {1, 1, 100, 100, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleRecordSummary s = c.before;
    FriendBattleList::AddToSummary(s, c.won, c.points);
    EXPECT_EQ(s.battlesA, c.after.battlesA);
    EXPECT_EQ(s.battlesB, c.after.battlesB);
    EXPECT_FLOAT_EQ(s.winPercentA, c.after.winPercentA);
    EXPECT_FLOAT_EQ(s.winPercentB, c.after.winPercentB);
    EXPECT_EQ(s.pointsA, c.after.pointsA);
    EXPECT_EQ(s.pointsB, c.after.pointsB);
  }
}

// A friendly battle goes to the front of the list without touching the
// summary; nothing is recorded while the list is not active.
TEST_F(FlowModelsTest, RecordBattleNeedsTheActiveListAndSkipsFriendlySummaries) {
  FriendBattleList& list = FriendBattleList::Instance();
  list.summaryB = {4, 4, 50, 50, 0, 0};
  PlayerBattleData entry;
  entry.battleId = 11;
  entry.won = true;
  list.RecordBattle(entry);
  EXPECT_TRUE(list.entriesB.empty());

  list.active = true;
  list.RecordBattle(entry);
  EXPECT_EQ(list.summaryB.battlesA, 5);
  GameFlowController::Instance().SetFriendly(true);
  entry.battleId = 12;
  list.RecordBattle(entry);
  EXPECT_EQ(list.summaryB.battlesA, 5);
  ASSERT_EQ(list.entriesB.size(), 2u);
  EXPECT_EQ(list.entriesB[0].battleId, 12);

  // Marking: the first entry with the id; an unknown id changes nothing.
  list.entriesA.resize(2);
  list.entriesA[0].battleId = 7;
  list.entriesA[1].battleId = 7;
  list.SetEntryStatus6(8);
  EXPECT_EQ(list.entriesA[0].state, 0);
  list.SetEntryStatus6(7);
  EXPECT_EQ(list.entriesA[0].state, 6);
  EXPECT_EQ(list.entriesA[1].state, 0);
  EXPECT_FALSE(list.HasReadyEntry());
  list.entriesA[1].entryKind = 1;
  list.entriesA[1].won = true;
  EXPECT_TRUE(list.HasReadyEntry());
}

TEST_F(FlowModelsTest, MarkRunsReportEachRunAndEachZero) {
  struct Case {
    const char* marks;
    std::vector<int32_t> reports;
  };
  const Case cases[] = {
      {"0110111", {-1, 2, -1, 3}},
      {"", {}},
      {"111", {3}},
      // A zero after a zero and not first reports nothing; other characters are skipped.
      {"1001", {1, -1, 1}},
      {"1x1", {2}},
      {"00", {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marks);
    EXPECT_EQ(FriendBattleList::MarkRuns(c.marks), c.reports);
  }
}

TEST_F(FlowModelsTest, ControllerTablesAndQueries) {
  const std::vector<std::pair<int32_t, int32_t>> refusals = {
      {-1, 3241}, {-2, 3242}, {-3, 3243}, {-4, 3244}, {-5, 3246}, {-6, 3247},
      {-7, 3248}, {-8, 3243}, {0, 0},     {-9, 0},    {3, 0}};
  for (const auto& [status, text] : refusals) EXPECT_EQ(GameFlowController::BoardRefusalText(status), text) << status;

  struct Env {
    int32_t kind, variant, index;
  };
  for (const Env& e : {Env{3, 2, 6}, Env{7, 1, 1}, Env{2, 1, 3}, Env{4, 1, 7}, Env{4, 0, 8}, Env{1, 1, 1}}) {
    EXPECT_EQ(EnvironmentPreset::IndexFor(e.kind, e.variant), e.index) << e.kind << "/" << e.variant;
  }

  std::vector<int32_t> recorded;
  for (int32_t m = -1; m <= 40; ++m) {
    if (GameFlowController::IsRecordedBattleMode(static_cast<GameMode>(m))) recorded.push_back(m);
  }
  EXPECT_EQ(recorded, (std::vector<int32_t>{1, 2, 3, 5, 6, 8}));

  GameFlowController& flow = GameFlowController::Instance();
  for (int32_t s = 0; s <= 16; ++s) {
    flow.SetStateForTesting(static_cast<FlowState>(s));
    EXPECT_EQ(flow.IsCampaignOrAttackResult(), s == 12 || s == 15) << s;
  }
  flow.SetModeForTesting(GameMode::Board);
  EXPECT_TRUE(flow.IsBoardBattleMode());
  EXPECT_FALSE(flow.IsLobbyBattleMode());
  EXPECT_EQ(flow.GetMode(), GameMode::Board);

  // The record's fields through the controller; the loot pair stops at index 2.
  flow.SetLootAvailable(2, 70);
  EXPECT_EQ(flow.GetCounter(BattleRecord::kLootAvailable3), 70);
  EXPECT_THROW(flow.SetLootAvailable(3, 1), std::out_of_range);
  EXPECT_THROW(flow.GetCounter(BattleRecord::kCounterCount), std::out_of_range);
  EXPECT_EQ(flow.GetCounter2(BattleRecord::kPointsPercent), 1);
  // The model reset returns to state 0 and keeps the last battle's record
  // readable; only a mode start renews it.
  flow.Reset();
  EXPECT_EQ(flow.GetState(), FlowState::Idle);
  EXPECT_EQ(flow.GetTimers().recordedTimeLimit, 210);
  EXPECT_EQ(flow.GetCounter(BattleRecord::kLootAvailable3), 70);
  GameFlowController::ResetToStart();
  EXPECT_EQ(flow.GetCounter(BattleRecord::kLootAvailable3), 0);
}

}  // namespace
}  // namespace game
