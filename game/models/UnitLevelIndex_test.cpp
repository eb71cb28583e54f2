/*
 * Checks the level and lane rules against small written tables and live GameClock readings. The
 * tests that change state work on the one UnitLevelIndex instance, and the idle lane test counts
 * on finding its lanes empty. Lane starts are set relative to now, so the expected seconds hold as
 * long as the checks follow quickly. The account test drives Reset by changing the session's user
 * id.
 */
#include "game/models/UnitLevelIndex.h"

#include <gtest/gtest.h>

#include "game/core/GameClock.h"
#include "game/models/UnitModelsFixture_test.h"
#include "game/platform/AccountSession.h"
#include "game/models/UnitStatsModel.h"

namespace game {
namespace {

using UnitLevelTest = UnitModelsTest;

TEST_F(UnitLevelTest, EachTypeHasItsLaneAndResearchBuilding) {
  struct Case {
    int32_t type, lane, building;
  };
  // Takes both ends of the ranges 6 to 10 and 11 to 16 plus the odd ones: 17 goes with lane 1, 18
  // with lane 2, and 0 and below read as lane 1. Types 19 and 300 have no lane yet still name
  // building 5.
  const Case cases[] = {{-3, 1, 5}, {0, 1, 5},  {1, 1, 5},  {5, 1, 5},   {17, 1, 5},  {6, 2, 6},   {10, 2, 6},
                        {18, 2, 6}, {11, 3, 63}, {16, 3, 63}, {19, 0, 5}, {300, 0, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(UnitStatsModel::GetLaneOfType(TroopTypeOf(c.type)), c.lane) << c.type;
    EXPECT_EQ(UnitLevelIndex::ResearchBuildingTypeOf(TroopTypeOf(c.type)), c.building) << c.type;
  }
}

TEST_F(UnitLevelTest, LevelsHoldTypesOneToEighteenOnly) {
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  // Raised first, so that the empty reply has a level to undo.
  index.SetLevel(TroopType{4}, 6);
  index.LoadLevels({});
  for (int32_t type = 1; type <= 18; ++type) EXPECT_EQ(index.GetLevel(TroopTypeOf(type)), 1) << type;
  index.LoadLevels({{TroopType{3}, 5}, {TroopType{19}, 4}, {TroopType{3}, 7}});
  EXPECT_EQ(index.GetLevel(TroopType{3}), 7) << "pairs apply in order";
  EXPECT_EQ(index.GetLevel(TroopType{19}), 0) << "not a key: ignored";
  EXPECT_EQ(index.GetLevel(TroopType{}), 0);
}

TEST_F(UnitLevelTest, LanesReplyKeepsUnitsWithAStartInMilliseconds) {
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  // The stamp's exact value cannot be known, so the clock is read on both sides of the call and
  // the stamp must lie between.
  const int64_t before = GameClock::NowMilliseconds();
  // Lane 1 gets a unit without a start, lane 2 both, lane 3 neither.
  index.SetLanes(TroopType{5}, 0, TroopType{7}, 1700000000, TroopType{}, 0);
  const int64_t after = GameClock::NowMilliseconds();
  EXPECT_FALSE(index.IsLaneBusy(1)) << "a zero start leaves the lane idle";
  EXPECT_EQ(index.GetLaneUnit(1), TroopType{});
  EXPECT_TRUE(index.IsLaneBusy(2));
  EXPECT_EQ(index.GetLaneUnit(2), TroopType{7});
  // The value in milliseconds no longer fits 32 bits, so a narrower multiplication would show
  // here.
  EXPECT_EQ(index.LaneStartTime[1], 1700000000000);
  EXPECT_FALSE(index.IsLaneBusy(3));
  EXPECT_FALSE(index.IsLaneBusy(4));
  // GetLaneUnit folds an unknown lane number into lane 3, while IsLaneBusy above calls lane 4
  // idle.
  EXPECT_EQ(index.GetLaneUnit(9), index.GetLaneUnit(3));
  EXPECT_GE(index.LastLaneCheckTime, before) << "checked when the reply came";
  EXPECT_LE(index.LastLaneCheckTime, after);
}

TEST_F(UnitLevelTest, AnIdleLaneNeverEndsAndReadsFull) {
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  for (int32_t lane : {1, 2, 3}) {
    EXPECT_EQ(index.GetLaneTargetLevel(lane), 1);
    EXPECT_EQ(index.GetLaneRemainingSeconds(lane), UnitLevelIndex::kNever);
    // Remaining time and duration are both kNever, and their quotient is 1.
    EXPECT_FLOAT_EQ(index.GetLaneRemainingFraction(lane), 1.0f);
  }
  // Lane 0 is turned away by its number, before its unit is looked at.
  EXPECT_EQ(index.GetLaneRemainingSeconds(0), UnitLevelIndex::kNever);
}

TEST_F(UnitLevelTest, BlockersDurationsAndRemainingTimeFollowTheLevelTable) {
  // Type 2 has levels 1 to 3 (level 3 needs research level 4), type 12 only level 1.
  WriteUnitTables({Troop(2), Troop(12)}, {Level(2, 1, {{12, "100"}, {13, "1"}}),
                                           Level(2, 2, {{12, "200"}, {13, "1"}}),
                                           Level(2, 3, {{12, "300"}, {13, "4"}}), Level(12, 1, {{12, "50"}})});
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  struct Case {
    int32_t type, level;
    UpgradeBlocker blocker;
    int32_t duration;
  };
  const Case cases[] = {
      {2, 1, UpgradeBlocker::None, 200},                      // level 2 needs research level 1: no building reads 1
      {2, 2, UpgradeBlocker::BuildingTooLow, 300},            // level 3 needs 4
      {2, 3, UpgradeBlocker::MaxLevel, UnitLevelIndex::kNever},  // at its maximum level
      {12, 1, UpgradeBlocker::MaxLevel, UnitLevelIndex::kNever},
  };
  for (const Case& c : cases) {
    // Set before the checks, since blocker and duration both look at the level after this one.
    index.SetLevel(TroopTypeOf(c.type), c.level);
    EXPECT_EQ(index.GetUpgradeBlocker(TroopTypeOf(c.type)), c.blocker) << c.type << " at " << c.level;
    EXPECT_EQ(index.GetNextLevelDuration(TroopTypeOf(c.type)), c.duration) << c.type << " at " << c.level;
  }
  EXPECT_EQ(index.GetNextLevelDuration(TroopType{19}), UnitLevelIndex::kNever) << "no lane";
  EXPECT_EQ(UnitLevelIndex::GetRequiredBuildingLevel(TroopType{2}, 3), 4);
  // Level 9 has no row, and a missing row asks for no building level.
  EXPECT_EQ(UnitLevelIndex::GetRequiredBuildingLevel(TroopType{2}, 9), 0);

  // The loop left type 2 at level 3. Back at level 1 its target is level 2, which takes 200 s.
  index.SetLevel(TroopType{2}, 1);
  index.LaneUnit[0] = TroopType{2};
  // The extra half second leaves room for the test's own running time: the elapsed time reads 50
  // whole seconds until another 500 ms have passed.
  index.LaneStartTime[0] = GameClock::NowMilliseconds() - 50500;
  EXPECT_EQ(index.GetLaneTargetLevel(1), 2);
  EXPECT_EQ(index.GetLaneRemainingSeconds(1), 150) << "whole seconds elapsed";
  // 150 s left of 200.
  EXPECT_FLOAT_EQ(index.GetLaneRemainingFraction(1), 0.75f);
  index.LaneStartTime[0] = GameClock::NowMilliseconds() - 250000;
  EXPECT_EQ(index.GetLaneRemainingSeconds(1), -50) << "due: 0 or less";
  EXPECT_FALSE(UnitLevelIndex::CanStartUpgradeInLane(1)) << "busy";
  // Clearing the unit alone makes the lane idle, although its old start is still stored. Type 2 at
  // level 1 has no blocker and is the lane's candidate.
  index.LaneUnit[0] = TroopType{};
  EXPECT_TRUE(UnitLevelIndex::CanStartUpgradeInLane(1));
  index.SetLevel(TroopType{12}, 1);
  EXPECT_FALSE(UnitLevelIndex::CanStartUpgradeInLane(3)) << "type 12 is at its top, the other types have no rows";
}

TEST_F(UnitLevelTest, ANewAccountStartsFromTheInitialLevelsTheSameAccountKeepsItsOwn) {
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  AccountSession::Instance().SetUserId("first");
  // Lets the index take on the first account before values are set; otherwise the next Reset could
  // see a changed user and wipe them.
  index.Reset();
  index.SetLevel(TroopType{5}, 4);
  // Gives the lanes something to lose as well, since Reset must keep or clear levels and lanes
  // together.
  index.SetLanes(TroopType{5}, 1700000000, TroopType{}, 0, TroopType{}, 0);
  index.Reset();
  EXPECT_EQ(index.GetLevel(TroopType{5}), 4) << "same account";
  EXPECT_TRUE(index.IsLaneBusy(1));
  AccountSession::Instance().SetUserId("second");
  index.Reset();
  EXPECT_EQ(index.GetLevel(TroopType{5}), 1);
  EXPECT_FALSE(index.IsLaneBusy(1));
  EXPECT_EQ(index.LaneStartTime[0], 0);
  EXPECT_EQ(index.LastLaneCheckTime, 0);
  // The session outlives this test, so the second account's id is replaced and the index is reset
  // once more.
  AccountSession::Instance().SetUserId("");
  index.Reset();
}

}  // namespace
}  // namespace game
