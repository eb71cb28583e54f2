/*
 * Tests the board model's rules: tier constants, kind multipliers, grade values, slot scores,
 * group bonuses and what Reset keeps. The model is one shared instance, so the fixture restarts
 * the session around each test, and tests that loop over tables call StartSession after each case.
 * A board case writes small tables with WriteBoard, adds entries with AddEntry and then reads the
 * model. WriteBoard has to come first, because it also sets the tier, stage and board ids by which
 * the rows are found.
 */
#include "game/core/ClientSession.h"
#include "game/models/PlayerStateModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/core/DebugLog.h"
#include "game/data/CatalogTestFixture_test.h"

namespace game {
namespace {

TEST(PlayerStateModelRulesTest, TierConstantsAndKindMultipliers) {
  // The 7 passed as `current` comes back for tiers 0 and 7, the nearest values outside the range.
  const struct {
    int32_t tier;
    int32_t expected;
  } tiers[] = {{1, 90}, {2, 150}, {3, 150}, {4, 200}, {5, 50}, {6, 250}, {0, 7}, {7, 7}};
  for (const auto& c : tiers) EXPECT_EQ(PlayerStateModel::TierConstantFor(c.tier, 7), c.expected) << c.tier;

  // The kinds sit on the edges of the ranges: 7 doubles and 8 does not, 10 has no alternative
  // multiplier and 11 has, 24 doubles and 25 does not.
  const struct {
    int32_t kind;
    float doubled;  // GetKindMultiplier with apply
    float alt;      // GetAltKindMultiplier with apply
  } kinds[] = {{0, 1, 1},  {1, 2, 1},  {7, 2, 1},  {8, 1, 1},  {10, 1, 1}, {11, 1, 2},
               {17, 1, 2}, {18, 1, 1}, {20, 1, 1}, {21, 2, 1}, {24, 2, 1}, {25, 1, 1}};
  ClientSession session;
  PlayerStateModel& m = PlayerStateModel::Instance();
  for (const auto& c : kinds) {
    // The multipliers find the kind by entry id, so entry 5 takes on each kind in turn; the
    // assignment replaces the kind of the case before.
    m.entryKinds.insert_or_assign(5, c.kind);
    EXPECT_EQ(m.GetKindMultiplier(5, true), c.doubled) << c.kind;
    EXPECT_EQ(m.GetAltKindMultiplier(5, true), c.alt) << c.kind;
    EXPECT_EQ(m.GetKindMultiplier(5, false), 1.0f) << c.kind;
    EXPECT_EQ(m.GetAltKindMultiplier(5, false), 1.0f) << c.kind;
  }
  EXPECT_EQ(m.GetKindMultiplier(6, true), 1.0f) << "an unknown entry has kind 0";
  // A plain TEST has no fixture to tear down, so it restarts the session itself.
  ClientSession::Restart();
}

// Runs each test between two session restarts, one before the data fixture sets up and one before
// it tears down. kStage and kBoard serve both as keys of the written rows and as the model's
// current ids, so the two have to agree.
class PlayerStateModelTest : public DataTest {
 protected:
  static constexpr int32_t kStage = 3;
  static constexpr int32_t kBoard = 4;

  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    DataTest::TearDown();
  }

  // A new session, so the next WriteBoard is read afresh, with the
  // development output the data fixture turns on.
  static void StartSession() {
    ClientSession::Restart();
    DebugLog::SetEnabled(true);
  }

  // A tier-1 entry row: kind grade, rate per hour, production seconds.
  static std::vector<std::string> EntryRow(int32_t id, int32_t grade, float ratePerHour = 3600, int32_t seconds = 100) {
    return Cells(18, 0,
                 {{0, std::to_string(id)}, {4, std::to_string(grade)}, {10, std::to_string(ratePerHour)},
                  {12, std::to_string(seconds)}});
  }
  // Entry rows, the stage (multiplier 1), the board (grade offset, multiplier
  // 1), the value row (c 2, b 1: 100 + i at element i) and group 101.
  void WriteBoard(const TableGrid& entryRows, int32_t gradeOffset = 0, const std::string& group = "1,2",
                  const std::string& groupRate = "1") {
    std::vector<std::string> values = {"2", "1"};
    // Each element holds a different number, so a result tells which index was read: 105 is
    // element 5.
    for (int i = 0; i < 10; ++i) values.push_back(std::to_string(100 + i));
    WriteTables({TablePacker::Pack(std::string(ResourceNames::kEntryLevelTables[0]), entryRows),
                 TablePacker::Pack(std::string(ResourceNames::kBoardStageTable),
                                   {Cells(12, 0, {{0, std::to_string(kStage)}, {7, "1"}})}),
                 TablePacker::Pack(std::string(ResourceNames::kBoardEntryTable),
                                   {Cells(13, 0, {{0, std::to_string(kBoard)}, {3, std::to_string(gradeOffset)},
                                                  {7, "1"}})}),
                 TablePacker::Pack(std::string(ResourceNames::kEntryGradeValueTable), {values}),
                 TablePacker::Pack(std::string(ResourceNames::kEntrySetTable),
                                   {Cells(6, 0, {{0, "101"}, {3, group}, {4, groupRate}})})});
    PlayerStateModel& m = PlayerStateModel::Instance();
    // Tier 1 selects the first entry table, the one filled above; another tier would look for the
    // rows elsewhere.
    m.boardTier = 1;
    m.stageId = kStage;
    m.boardId = kBoard;
  }
  // An entry of a slot whose fill has `toGo` seconds left, received now.
  static BoardEntry& AddEntry(int32_t id, int32_t slot, float toGo, int32_t kind = 0, bool bonus = false) {
    BoardEntry e;
    e.entryId = id;
    e.ownerSlot = slot;
    e.remainingSeconds = toGo;
    e.fillReceivedAt = engine::Time::realtimeSinceStartup();
    e.kind = kind;
    e.bonusActive = bonus;
    // Returns the stored entry and not the local copy, so a test can go on changing it, as the
    // rowId test does. An entry with the same id is replaced.
    return PlayerStateModel::Instance().entries.insert_or_assign(id, e).first->second;
  }
};

// The grade is the entry row's plus the board's offset. Up to 4 it reads element 0, and from there
// each grade moves one element on: 5 gives 101 and 12 gives 108. 10 + 8 = 18 is capped at 13 and
// gives 109, the last element; -9 stays at element 0.
TEST_F(PlayerStateModelTest, GradeValueIndexFollowsTheGradeCappedAtThirteen) {
  const struct {
    int32_t grade;
    int32_t offset;
    int32_t expected;
  } cases[] = {{0, 0, 100}, {4, 0, 100}, {5, 0, 101}, {3, 2, 101}, {12, 0, 108}, {13, 0, 109}, {10, 8, 109},
               {-9, 0, 100}};
  for (const auto& c : cases) {
    WriteBoard({EntryRow(1, c.grade)}, c.offset);
    AddEntry(1, 0, 0);
    EXPECT_EQ(PlayerStateModel::Instance().GetGradeValue(1, 1, 2), c.expected) << c.grade << "+" << c.offset;
    StartSession();
  }
}

TEST_F(PlayerStateModelTest, RowIdAboveZeroPicksTheDefinitionRow) {
  // The two rows differ in grade, 0 against 13, so 100 or 109 shows which one was used.
  WriteBoard({EntryRow(1, 0), EntryRow(9, 13)});
  BoardEntry& e = AddEntry(1, 0, 0);
  PlayerStateModel& m = PlayerStateModel::Instance();
  EXPECT_EQ(m.GetGradeValue(1, 1, 2), 100);
  e.rowId = 9;
  EXPECT_EQ(m.GetGradeValue(1, 1, 2), 109);
  e.rowId = 0;
  EXPECT_EQ(m.GetGradeValue(1, 1, 2), 100) << "0 or less: the entry's own id";
}

TEST_F(PlayerStateModelTest, MissingDataGivesNeutralValuesAndLogs) {
  WriteBoard({EntryRow(1, 6)});
  AddEntry(1, 0, 0);
  PlayerStateModel& m = PlayerStateModel::Instance();
  EXPECT_EQ(m.GetEntryRow(77), nullptr) << "no such entry";
  EXPECT_EQ(m.GetGradeValue(77, 1, 2), 0);
  EXPECT_EQ(m.GetGradeValue(1, 5, 5), 0) << "no value row";
  const size_t errors = Errors();
  // The bound is a minimum: three lookups failed, and the test does not fix how often each one
  // logs.
  EXPECT_GE(errors, 3u);
  m.stageId = 99;
  m.slotScores[0] = 40;
  EXPECT_EQ(m.GetSlotScore(0, true), 40) << "no stage row: the stored score";
  EXPECT_EQ(m.GetSlotScore(6, true), 0) << "no slot 6";
  EXPECT_EQ(m.GetSlotScore(-1, false), 0);
  EXPECT_GT(Errors(), errors);
}

TEST_F(PlayerStateModelTest, SlotScoreTruncatesOnceAtTheEnd) {
  // Rate 3600 per hour at multipliers 1: each second produced is one point.
  struct Entry {
    int32_t slot;
    float toGo;  // of a fill of 100 s
    int32_t kind;
    bool bonus;
  };
  // The stored score is 10 in each case. Three entries of 0.4 s make 11.2, which truncates to 11;
  // truncating entry by entry would leave 10. Doubling turns 0.6 into 1.2, also 11. With 150 s to
  // go of a 100 s fill the produced time would be -50, but it adds 0, and the 1.5 of the other
  // entry makes 11. With -50 s to go, 150 s are produced, which makes 160.
  const struct {
    const char* name;
    std::vector<Entry> entries;
    bool accrual;
    int32_t expected;
  } cases[] = {
      {"three of 0.4 make 1", {{0, 99.6f, 0, false}, {0, 99.6f, 0, false}, {0, 99.6f, 0, false}}, true, 11},
      {"one of 0.6 alone makes 0", {{0, 99.4f, 0, false}}, true, 10},
      {"a doubled kind", {{0, 99.4f, 3, true}}, true, 11},
      {"bonus on a kind that does not double", {{0, 99.4f, 8, true}}, true, 10},
      {"the kind alone does not double", {{0, 99.4f, 3, false}}, true, 10},
      {"other slots' entries", {{1, 0.0f, 0, false}, {-1, 0.0f, 0, false}}, true, 10},
      {"negative produced time adds nothing", {{0, 150.0f, 0, false}, {0, 98.5f, 0, false}}, true, 11},
      {"not capped at the duration", {{0, -50.0f, 0, false}}, true, 160},
      {"without accrual nothing is produced", {{0, 0.0f, 0, false}}, false, 10},
  };
  for (const auto& c : cases) {
    WriteBoard({EntryRow(1, 0), EntryRow(2, 0), EntryRow(3, 0)});
    PlayerStateModel& m = PlayerStateModel::Instance();
    m.slotScores[0] = 10;
    int32_t id = 0;
    int32_t own = 0;
    for (const Entry& e : c.entries) {
      // Ids count up from 1 to match the three rows written above; a case with a fourth entry
      // would need a fourth row.
      AddEntry(++id, e.slot, e.toGo, e.kind, e.bonus);
      if (e.slot == 0) ++own;
    }
    EXPECT_EQ(m.GetSlotScore(0, c.accrual), c.expected) << c.name;
    EXPECT_EQ(m.CountSlotEntries(0), own) << c.name;
    StartSession();
  }
}

TEST_F(PlayerStateModelTest, ProductionDurationOverrideWhileActive) {
  WriteBoard({EntryRow(1, 0)});
  AddEntry(1, 0, 0.0f);
  PlayerStateModel& m = PlayerStateModel::Instance();
  EXPECT_EQ(m.GetSlotScore(0, true), 100);
  m.active = true;
  // The override takes the place of the row's 100 s. With 0 s to go, the entry has produced 30 s,
  // at one point each.
  m.durationOverride = 30;
  EXPECT_EQ(m.GetSlotScore(0, true), 30);
}

TEST_F(PlayerStateModelTest, GroupBonusOnlyInStateFourForTheWholeGroup) {
  const struct {
    const char* name;
    BoardState state;
    int32_t secondOwner;
    int32_t expected;  // group points of slot 0
  } cases[] = {
      {"owned whole in state 4", BoardState::Battle, 0, 2},
      {"state 3", BoardState::Sides, 0, 0},
      {"one entry of another slot", BoardState::Battle, 1, 0},
  };
  for (const auto& c : cases) {
    WriteBoard({EntryRow(1, 0), EntryRow(2, 0)}, 0, "1,2", "1");
    PlayerStateModel& m = PlayerStateModel::Instance();
    m.state = c.state;
    // Both entries have their whole 100 s still to go, so they earn nothing themselves and the
    // slot's score is the group points alone.
    AddEntry(1, 0, 100.0f);
    AddEntry(2, c.secondOwner, 100.0f);
    BoardGroupBonus bonus;
    bonus.groupId = 101;
    // 7200 s are two hours, so a group rate of 1 per hour gives 2 points.
    bonus.accruedSeconds = 7200;
    bonus.receivedAt = engine::Time::realtimeSinceStartup();
    m.groupBonuses[0].push_back(bonus);
    EXPECT_EQ(m.GetSlotGroupPoints(0), static_cast<float>(c.expected)) << c.name;
    EXPECT_EQ(m.GetSlotScore(0, true), c.expected) << c.name;
    EXPECT_EQ(m.GetSlotScore(0, false), 0) << c.name << ": no group points without accrual";
    // Holding a record is separate from earning by it: the lookups find it even in the cases where
    // the group points are 0.
    EXPECT_TRUE(m.SlotHasGroupBonusFor(0, 2)) << c.name;
    EXPECT_FALSE(m.SlotHasGroupBonusFor(1, 2)) << c.name;
    // Entry 1 belongs to slot 0 in each case. Comparing the pointers shows that both lookups reach
    // the same stored record.
    EXPECT_EQ(m.FindOwnerGroupBonus(1), m.FindGroupBonus(0, 101)) << c.name;
    StartSession();
  }
}

TEST_F(PlayerStateModelTest, ResetClearsTheWorkButKeepsTheBoard) {
  PlayerStateModel& m = PlayerStateModel::Instance();
  // The defaults of a new session are checked before a field is set; -1 stands for none in both.
  EXPECT_EQ(m.restoreView, -1);
  EXPECT_EQ(m.currentEntryId, -1);
  m.state = BoardState::Battle;
  m.currentEntryId = 3;
  m.growthSum = 2;
  m.pendingIds = {1};
  m.boardId = 8;
  m.entries.insert_or_assign(1, BoardEntry{});
  m.Reset();
  EXPECT_EQ(m.state, BoardState::Empty0);
  EXPECT_EQ(m.currentEntryId, -1);
  EXPECT_EQ(m.growthSum, 0.0f);
  EXPECT_TRUE(m.pendingIds.empty());
  // The board's id and entries have to outlive Reset, which clears only the work in progress.
  EXPECT_EQ(m.boardId, 8);
  EXPECT_EQ(m.entries.size(), 1u);
}

}  // namespace
}  // namespace game
