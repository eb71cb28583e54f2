// Commander records and the roster: the roster reply's states and skill
// levels, level progress at and below the top level, skill cooldowns, the
// busy time past 24 days, entry bonuses and entry moves between commanders,
// and the lobby's levels.

#include "game/models/ProgressRecord.h"

#include <gtest/gtest.h>

#include "engine/runtime/WallClock.h"
#include "game/core/EnumCode.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/data/CatalogTestFixture_test.h"
#include "game/data/ConfigData.h"
#include "game/data/GameConstants.h"
#include "game/flow/GameFlowController.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/StatKind.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/net/messages/commanders/RosterDataRequest.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

// The clock stands still at this instant unless a test moves it, so end times compare exactly. In
// seconds it is 1'700'000'000.
constexpr int64_t kNowMs = 1'700'000'000'000;

// A slot entry that adds a fixed percentage to one stat kind.
class BonusEntry : public TimedEntry {
 public:
  BonusEntry(int32_t id, StatKind kind, float percent) : TimedEntry(id, 1), kind_(kind), percent_(percent) {}
  // Other kinds get 0, so a changed total shows which stat an equipped entry reached.
  float GetStatBonus(StatKind statKind) const override { return statKind == kind_ ? percent_ : 0.0f; }

 private:
  StatKind kind_;
  float percent_;
};

// Column 0 is the id and column 29 names the level table, which must be packed under the same name
// for levels and stats to be found.
std::vector<std::string> Commander(int id, const std::string& levelTable) {
  // No skills, unlock kind 0.
  return Cells(44, 100 * id, {{0, std::to_string(id)}, {10, "0"}, {11, "0"}, {12, "0"}, {29, levelTable}, {31, "0"}});
}
// A record of another player's commander.
class ForeignRecord : public ProgressRecord {
 public:
  using ProgressRecord::ProgressRecord;
  // CanRankUp has to refuse such a record even when its state, rank and recovery would allow it.
  bool IsForeign() const override { return true; }
};

// Level, experience threshold; health 100 + level, attack 10 x level.
std::vector<std::string> Level(int level, int experience) {
  // The threshold is the total experience at which a level begins, not the step from the level
  // before: with 100 for level 2 and 300 for level 3, 150 experience is 50 of 200 into level 2.
  return Cells(9, 0, {{0, std::to_string(level)}, {2, std::to_string(10 * level)}, {3, std::to_string(100 + level)},
                      {7, std::to_string(experience)}});
}

// Gives each test a fixed clock, an empty roster and lobby, and one small set of tables; a test
// that needs other rows writes its own over them.
class ProgressRecordTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    engine::WallClock::SetFixedUtcMillis(kNowMs);
    Reset();
    // Commander 3's level table ends at level 3, the level rank 1 allows.
    WriteTables({TablePacker::Pack(std::string(ResourceNames::kCommanderTable), {Commander(3, "levels_c3")}),
                 TablePacker::Pack("levels_c3", {Level(1, 0), Level(2, 100), Level(3, 300)}),
                 TablePacker::Pack(std::string(ResourceNames::kCommanderRankTable), {Cells(5, 0, {{0, "1"}, {3, "3"}})})});
  }
  // The roster and lobby are emptied before the clock runs again, so no record made under the
  // fixed time outlives it.
  void TearDown() override {
    Reset();
    engine::WallClock::Reset();
    DataTest::TearDown();
  }
  // Both models are process-wide singletons, so records left by one test would be found by the
  // next.
  static void Reset() {
    ProgressRecordManager::Instance().Reset();
    FeatureLobbyModel::Instance().Reset();
  }
  static ProgressRecordManager& roster() { return ProgressRecordManager::Instance(); }
};

// Status 3 is available, 4 and 5 are busy, and the other statuses tried, 6 and 9 among them, read
// as locked.
TEST_F(ProgressRecordTest, TheRosterReplyGivesEachServerStateItsRecordState) {
  struct Case {
    int32_t status;
    int32_t state;
    int64_t busyEndMs;
  };
  // Status 4 takes its busy end from the first finish time and 5 from the second, turned from
  // seconds to milliseconds: 2215000900 becomes 2215000900000. The other states keep 0 although
  // the reply carries both times.
  const Case cases[] = {
      {0, ProgressRecord::kStateLocked, 0},          {1, ProgressRecord::kStateLocked, 0},
      {2, ProgressRecord::kStateLocked, 0},          {3, ProgressRecord::kStateAvailable, 0},
      {4, ProgressRecord::kStateBusy, 2215000000000}, {5, ProgressRecord::kStateBusy, 2215000900000},
      {6, ProgressRecord::kStateLocked, 0},          {9, ProgressRecord::kStateLocked, 0},
  };
  engine::OrderedMap<int32_t, RosterRecordData> entries;
  for (const Case& c : cases) {
    RosterRecordData e;
    // Ids run from 10 to 19 by status, so each case has its own record and a failure names its
    // status.
    e.commanderId = 10 + c.status;
    e.status = c.status;
    // Larger than 2147483647, so a signed 32-bit count of seconds would wrap.
    e.firstFinishTime = 2215000000;  // past 2038
    e.secondFinishTime = 2215000900;
    entries.insert_or_assign(e.commanderId, e);
  }
  roster().BuildRecords(entries);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const auto record = roster().FindRecord(10 + c.status);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->state, c.state);
    EXPECT_EQ(record->busyEndMs, c.busyEndMs);
    // Ready is set whatever the state, locked and busy included, so it cannot by itself tell who
    // is deployable.
    EXPECT_TRUE(record->ready);
  }
  EXPECT_EQ(roster().GetDeployableIds(), (std::vector<int32_t>{13})) << "only the available one";
  // Commanders 13, 14 and 15: the busy ones count as unlocked although they cannot be deployed.
  EXPECT_EQ(roster().CountUnlocked(), 3);
}

TEST_F(ProgressRecordTest, TheRosterReplysSkillLevelsSlotsTimesAndExperience) {
  RosterRecordData e;
  e.commanderId = 3;
  e.status = 3;
  // The reply's arrays count from 0 while entry slots count from 1, so index 0 here is read back
  // with GetEntrySlot(1).
  e.slotSkills[0] = 41;
  // Skill timers keep the reply's index and only change unit, from seconds to milliseconds.
  e.slotTimes[1] = 2215000000;
  e.slotValues[0] = 0;
  e.slotValues[1] = 1;
  e.slotValues[2] = 5;
  e.furtherValue = 150;  // experience: level 2
  e.rankedValue = 1;
  e.ids = {4};
  engine::OrderedMap<int32_t, RosterRecordData> entries;
  entries.insert_or_assign(3, e);
  roster().BuildRecords(entries);
  const auto record = roster().FindRecord(3);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->skillLevels, (std::array<int32_t, 3>{1, 1, 5})) << "0 and 1 read 1";
  EXPECT_EQ(record->GetEntrySlot(1), 41);
  EXPECT_EQ(record->skillTimers[1], 2215000000000);
  EXPECT_EQ(record->level, 2);
  EXPECT_EQ(record->ownedVariants, (std::vector<int32_t>{4, 0})) << "the default variant added at the end";
  // Level 2 spans 100 to 300, so 150 gives (150 - 100) / (300 - 100) = 0.25, and the text shows
  // the same two numbers undivided.
  EXPECT_FLOAT_EQ(record->GetLevelProgress(), 0.25f);
  EXPECT_EQ(record->GetLevelProgressText(), "50/200");
}

TEST_F(ProgressRecordTest, LevelProgressIsFullAtTheTopAndWhereTheTableEnds) {
  struct Case {
    int32_t level;
    int32_t experience;
    float progress;
    bool logged;
  };
  // Level 1 runs from 0 to 100, so 50 is half. Levels 40 and 41 are full without a warning
  // although the table has no such rows; level 3 is full too, but the missing row 4 is logged.
  const Case cases[] = {
      {1, 50, 0.5f, false},
      {3, 300, 1.0f, true},  // the table ends below the top level: nothing to divide by
      {40, 0, 1.0f, false},
      {41, 0, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ProgressRecord record(3);
    record.level = c.level;
    record.experience = c.experience;
    // The log gathers over the whole loop, so each case counts only what it adds itself.
    const size_t before = log().Count(engine::LogType::Warning);
    EXPECT_FLOAT_EQ(record.GetLevelProgress(), c.progress);
    EXPECT_EQ(log().Count(engine::LogType::Warning) - before, c.logged ? 1u : 0u);
  }
}

// The demo's commander 1: its first skill cools down for its level's
// seconds, its third (the aura) for its entry's fixed seconds whatever the
// level; the battle screen's skill marks and taps read these.
TEST_F(ProgressRecordTest, TheDemoCommandersSkillsCoolDownForTheirLevelsOrTheirEntrysSeconds) {
  WriteTables({TablePacker::Pack(std::string(ResourceNames::kCommanderTable), DemoTable("commanders")),
               TablePacker::Pack("combat_data", DemoTable("combat_data"))});
  // The rows must be loaded before they can be parsed, and the cooldown seconds are read from the
  // parsed data.
  ConfigData::Instance().LoadFile();
  ConfigData::Instance().ParseRows();
  ProgressRecord record(1);
  record.skillLevels = {2, 1, 3};
  // Skill 1 is left unstarted; the two started ones begin at the same instant, so a single clock
  // step serves both.
  for (int32_t index : {0, 2}) record.StartSkillTimer(index);
  const struct {
    int64_t passedMs;
    int32_t first, third;
  } steps[] = {{0, 15, 30}, {10'000, 5, 20}, {15'000, 0, 15}};
  // After 10 s the first skill has 15 - 10 = 5 s left and the third 30 - 10 = 20; after 15 s only
  // the first is done.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.passedMs);
    engine::WallClock::SetFixedUtcMillis(kNowMs + step.passedMs);
    EXPECT_EQ(record.GetSkillRemainingSeconds(0), step.first);
    EXPECT_EQ(record.GetSkillRemainingSeconds(2), step.third);
  }
  EXPECT_TRUE(record.IsSkillReady(0));
  EXPECT_FALSE(record.IsSkillReady(2));
  // The wait is worked out from the present level at each call, not stored when the timer starts:
  // 15 s have passed, so a wait of 20 s leaves 5 and the skill that was ready is cooling down
  // again.
  record.skillLevels[0] = 1;
  EXPECT_EQ(record.GetSkillRemainingSeconds(0), 5) << "level 1 waits 20 s";
  // The parsed combat data is static and would otherwise reach later tests.
  ConfigData::ClearCombatData();
}

TEST_F(ProgressRecordTest, ASkillWithoutIdNeverComesReady) {
  ProgressRecord record(3);
  // A timer running in the first place and none in the others must make no difference, since the
  // missing id decides.
  record.skillTimers = {kNowMs, 0, 0};
  // Indexes 3 and -1 lie outside the three skills and must be answered like an empty one, not read
  // from the array.
  for (int32_t index : {0, 1, 2, 3, -1}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(record.GetSkillId(index), 0);
    // The largest 32-bit integer stands for a wait that never ends.
    EXPECT_EQ(record.GetSkillRemainingSeconds(index), 2147483647);
    EXPECT_FLOAT_EQ(record.GetSkillCooldownProgress(index), 0.0f);
    EXPECT_FALSE(record.IsSkillReady(index));
  }
}

// 3000000 s are 3000000000 ms, above the 2147483647 a signed 32-bit integer holds, so the product
// has to be formed in 64 bits.
TEST_F(ProgressRecordTest, ABusyDurationPastTwentyFourDaysDoesNotWrap) {
  TableGrid constants;
  // The seventh key is the busy time and the rest get a filler of 1; keys are indexed from 0,
  // hence n - 1.
  for (int n = 1; n <= 7; ++n) constants.push_back({GameConstants::kKeys[n - 1], n == 7 ? "3000000" : "1"});
  WriteTables({TablePacker::Pack(GameConstants::kTableName, constants)});
  GameDataRegistry::Instance().PreloadBattleTables();
  ASSERT_NE(GameDataRegistry::Instance().GetGameConstants(), nullptr);
  ASSERT_EQ(GameDataRegistry::Instance().GetGameConstants()->BusySeconds, 3000000);

  ProgressRecord record(3);
  record.ready = true;
  // With 0 the busy time from the game constants is counted from now; any other value used here is
  // the end itself, in seconds.
  record.StartBusy(0);
  EXPECT_EQ(record.busyEndMs, kNowMs + int64_t{3000000} * 1000);
  EXPECT_EQ(record.UpdateState(), ProgressRecord::kStateBusy);
  EXPECT_FALSE(record.ready);
  EXPECT_EQ(record.GetBusyRemainingSeconds(), 3000000);

  record.StartBusy(1'700'000'100);  // an absolute server time
  EXPECT_EQ(record.busyEndMs, 1'700'000'100'000);
  // Moves the clock exactly onto the end, which already counts as over.
  engine::WallClock::AdvanceMillis(100'000);
  // Passing time alone changes no field: this call moves the state on and sets ready, so it has to
  // come before ready is read.
  EXPECT_EQ(record.UpdateState(), ProgressRecord::kStateAvailable);
  EXPECT_TRUE(record.ready) << "a busy end makes the commander deployable again";
}

// EquipEntry answers the commander the entry was taken from, or 0 when it had no owner, and keeps
// the entry's ownerCommanderId in step with the slots.
TEST_F(ProgressRecordTest, EntriesRaiseTheirStatAndMoveBetweenCommanders) {
  TimedEntryRegistry& entries = TimedEntryRegistry::Instance();
  entries.AddEntry(std::make_unique<BonusEntry>(7, StatKind::Health, 10.0f), 1);
  entries.AddEntry(std::make_unique<BonusEntry>(8, StatKind::Attack, 50.0f), 2);
  auto first = std::make_shared<ProgressRecord>(3);
  auto second = std::make_shared<ProgressRecord>(4);
  // Each record is stored under its own commander id, so an entry's ownerCommanderId can be
  // resolved to the record that holds it.
  roster().records.insert_or_assign(3, first);
  roster().records.insert_or_assign(4, second);

  first->level = 2;  // health 102, attack 20
  EXPECT_EQ(first->EquipEntry(entries.Find(7), 1), 0);
  EXPECT_EQ(first->EquipEntry(entries.Find(8), 3), 0);
  // Percentages apply to the level's base value: 10 percent of 102 adds 10.2, and attack 20 with
  // 50 percent gives 30.
  EXPECT_FLOAT_EQ(first->GetTotalHealth(), 102.0f + 10.2f);
  EXPECT_FLOAT_EQ(first->GetTotalAttack(), 30.0f);
  EXPECT_FLOAT_EQ(first->GetTotalDisplayAttack(), 1.5f) << "display attack shares the attack's kind";
  EXPECT_EQ(entries.Find(7)->ownerCommanderId, 3);

  // The entry moves: its old slot empties, the old owner is answered.
  EXPECT_EQ(second->EquipEntry(entries.Find(7), 2), 3);
  EXPECT_EQ(first->GetEntrySlot(1), 0);
  EXPECT_EQ(second->GetEntrySlot(2), 7);
  EXPECT_EQ(entries.Find(7)->ownerCommanderId, 4);
  // Totals follow the slots as they are now, so the health bonus leaves with the entry.
  EXPECT_FLOAT_EQ(first->GetTotalHealth(), 102.0f);

  // A record without slots gets no bonus; an unknown entry only logs.
  ProgressRecord plain;
  plain.commanderId = 3;
  plain.level = 2;
  EXPECT_FLOAT_EQ(plain.GetTotalHealth(), 102.0f);
  // Written straight into the map, because no entry 99 exists that EquipEntry could be given.
  second->entrySlots.insert_or_assign(1, 99);
  const size_t errors = log().Count(engine::LogType::Error);
  // The slot is emptied even though its entry cannot be found; the one error logged is the only
  // other effect.
  second->ClearEntrySlot(1);
  EXPECT_EQ(second->GetEntrySlot(1), 0);
  EXPECT_EQ(log().Count(engine::LogType::Error), errors + 1);
}

TEST_F(ProgressRecordTest, TheLobbyModeAnswersTheLobbyLevelAndKeepsTheStoredOne) {
  auto record = std::make_shared<ProgressRecord>(3);
  record->level = 12;
  roster().records.insert_or_assign(3, record);
  // Commander 3 at level 5, against level 12 in the roster, so the level alone tells which source
  // answered.
  FeatureLobbyModel::Instance().commanderList.push_back({3, 5, 0, 0});

  // FindRecord chooses its source by the game mode: in the lobby it answers from the lobby's list,
  // and a commander missing there gives null.
  GameFlowController::Instance().SetModeForTesting(GameMode::Lobby);
  EXPECT_EQ(roster().FindRecord(3)->level, 5);
  EXPECT_EQ(record->level, 12) << "the roster keeps its level";
  EXPECT_EQ(roster().FindRecord(4), nullptr);
  GameFlowController::Instance().SetModeForTesting(GameMode::Attack);
  // Outside the lobby the caller gets the roster's own record, not a copy, so changes made through
  // it reach the roster.
  EXPECT_EQ(roster().FindRecord(3), record);
  EXPECT_EQ(record->level, 12);
}

// Commander 3's rank-up points are listed for ranks 0 to 2; ranks 1 and 2
// have rows (wait 600 s and 900 s, main levels 4 and 7), rank 3 is the top.
TEST_F(ProgressRecordTest, RankUpPointsAreIndexedByRankAndTheNextRankGivesLevelAndWait) {
  std::vector<std::string> commander = Commander(3, "levels_c3");
  // Column 33 lists the points by current rank, counted from 0: rank 1 reads the second number,
  // 50.
  commander[33] = "10,50,80";
  WriteTables({TablePacker::Pack(std::string(ResourceNames::kCommanderTable), {commander}),
               TablePacker::Pack(std::string(ResourceNames::kCommanderRankTable),
                                 {Cells(5, 0, {{0, "1"}, {2, "300"}, {3, "3"}, {4, "1"}}),
                                  Cells(5, 0, {{0, "2"}, {2, "600"}, {3, "3"}, {4, "4"}}),
                                  Cells(5, 0, {{0, "3"}, {2, "900"}, {3, "3"}, {4, "7"}})})});
  struct Case {
    int32_t commander;
    int32_t rank;
    int32_t points;
    int32_t nextLevel;
    int32_t nextSeconds;
  };
  // Points are looked up at the current rank, level and wait in the row of the rank above: rank 1
  // pays 50 and reads row 2 for level 4 and 600 s. Rank -1 would need row 0, which does not exist.
  const Case cases[] = {
      {3, 1, 50, 4, 600},
      {3, 2, 80, 7, 900},
      {3, 3, 0, 0, 0},       // past the list, and no rank after the top
      {3, -1, 0, 0, 0},      // no such place in the list, no rank 0
      {9, 1, 0, 4, 600},     // no commander row: nothing to pay
  };
  // 60 points cover the price of 50 but not 80, so both answers of HasRankUpPoints occur; a price
  // of 0 is always covered.
  PlayerData::SetCounterPoints(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "commander " << c.commander << " rank " << c.rank);
    ProgressRecord record(c.commander);
    record.rank = c.rank;
    EXPECT_EQ(record.GetRankUpPoints(), c.points);
    EXPECT_EQ(record.HasRankUpPoints(), 60 >= c.points);
    EXPECT_EQ(record.GetNextRankBuildingLevel(), c.nextLevel);
    EXPECT_EQ(record.GetNextRankDuration(), c.nextSeconds);
  }
  // The counter is static player data, so it is put back for the tests that follow.
  PlayerData::SetCounterPoints(0);

  // The pictures of a commander without rows.
  ProgressRecord unknown(9);
  EXPECT_EQ(unknown.LoadIcon(), nullptr);
  EXPECT_EQ(unknown.LoadPortrait(), nullptr);
  EXPECT_EQ(unknown.LoadVariantImage(), nullptr);
}

TEST_F(ProgressRecordTest, OnlyAnUnlockedRecoveredOwnCommanderBelowTheTopRankCanRankUp) {
  // Two rank rows make rank 2 the top, so a record at rank 1 has exactly one step left.
  WriteTables({TablePacker::Pack(std::string(ResourceNames::kCommanderTable), {Commander(3, "levels_c3")}),
               TablePacker::Pack("levels_c3", {Level(1, 0), Level(2, 100), Level(3, 300)}),
               TablePacker::Pack(std::string(ResourceNames::kCommanderRankTable),
                                 {Cells(5, 0, {{0, "1"}, {3, "3"}}), Cells(5, 0, {{0, "2"}, {3, "3"}})})});
  struct Case {
    const char* name;
    bool foreign;
    int32_t state;
    int32_t rank;
    int64_t recoveryStartMs;
    bool can;
  };
  // The first row passes every condition and each refused one breaks a single condition, so a
  // failure points at the check concerned. A recovery start of 0 lies long past, while one at
  // kNowMs has none of its 6 s behind it.
  const Case cases[] = {
      {"available and rested", false, ProgressRecord::kStateAvailable, 1, 0, true},
      {"busy counts as unlocked", false, ProgressRecord::kStateBusy, 1, 0, true},
      {"locked", false, ProgressRecord::kStateLocked, 1, 0, false},
      {"still recovering (6 s at level 1)", false, ProgressRecord::kStateAvailable, 1, kNowMs, false},
      {"another player's", true, ProgressRecord::kStateAvailable, 1, 0, false},
      {"at the top rank", false, ProgressRecord::kStateAvailable, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ProgressRecord> record =
        c.foreign ? std::make_unique<ForeignRecord>(3) : std::make_unique<ProgressRecord>(3);
    record->state = c.state;
    // The end lies a minute ahead, so the busy case is still busy when CanRankUp is asked.
    record->busyEndMs = kNowMs + 60'000;
    record->rank = c.rank;
    record->recoveryStartMs = c.recoveryStartMs;
    EXPECT_EQ(record->CanRankUp(), c.can);
  }
}

}  // namespace
}  // namespace game
