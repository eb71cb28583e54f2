/*
 * Checks the owned-unit bookkeeping, the training times, the level statistics and the orderings
 * against small tables that the tests write themselves. The tests that read game data write their
 * rows first, then call the model or a UnitCountEntry and compare with totals worked out by hand
 * from those rows. The counts live in the one shared UnitStatsModel, so within a test each
 * expectation builds on the calls before it, and moving a step changes the later numbers.
 * Statistics, lanes and sorting are static calls that take the type as an argument, so they need
 * no owned units.
 */
#include "game/core/ClientSession.h"
#include "game/models/UnitStatsModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/media/Texture2D.h"
#include "game/data/CatalogTestFixture_test.h"
#include "game/models/UnitModelsFixture_test.h"

namespace game {
namespace {

// The order test compares the whole entry list with {7, 3}, so an entry left behind by another
// test would fail it. For that reason the client session is restarted around each test, before the
// base set-up and again before the base tear-down.
class OwnedUnitsTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    DataTest::TearDown();
  }
};

// Type 7 gets 2 and then -1, so its entry ends at 1: a negative count is added like any other.
// That second addition keeps the entry in its first place, ahead of type 3. FindEntry only looks,
// so asking for type 5 gives null and leaves no entry in the list checked at the end.
TEST_F(OwnedUnitsTest, CountsAddUpPerTypeInTheOrderTheTypesCameIn) {
  UnitStatsModel& units = UnitStatsModel::Instance();
  units.AddCount(TroopType{7}, 2);
  units.AddCount(TroopType{3}, 5);
  units.AddCount(TroopType{7}, -1);
  EXPECT_EQ(units.FindEntry(TroopType{5}), nullptr);
  ASSERT_NE(units.FindEntry(TroopType{7}), nullptr);
  EXPECT_EQ(*units.FindEntry(TroopType{7}), (UnitCountEntry{TroopType{7}, 1}));
  std::vector<int32_t> order;
  for (const auto& [type, entry] : units.GetEntries()) order.push_back(TroopIndex(type));
  EXPECT_EQ(order, (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(units.GetArmySize(), 0) << "the army size is the callers' to recompute";
}

// Column 3 of the row for type 3 holds the texture name, and the bundle offers a texture of that
// name. The entry's count is 0, so an icon does not depend on owning a unit. Type 9 has no row to
// take a name from and gives null.
TEST_F(OwnedUnitsTest, AnEntrysIconIsNamedByItsTroopRow) {
  WriteTable(std::string(ResourceNames::kTroopTable), {Cells(38, 3, {{3, "archer"}, {20, "1.25"}, {34, "-"}})});
  engine::Texture2D texture(1, 1);
  engine::AssetBundleWriter icons;
  icons.AddTexture("archer", texture.EncodeToPNG());
  icons.AddTextAsset("1|icons", "");
  icons.SetMainAsset("1|icons");
  WriteBundle(2, icons);

  const std::shared_ptr<engine::Texture> icon = UnitCountEntry{TroopType{3}, 0}.LoadIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->name(), "archer");
  EXPECT_EQ((UnitCountEntry{TroopType{9}, 4}.LoadIcon()), nullptr) << "no troop row";
}

// ---- the army and the statistics on small tables ----

using ArmyTest = UnitModelsTest;

// Column 7 is the space of one unit: 1 for type 5, 5 for type 6 and 3 for type 8. The reply
// therefore loads as 10 x 1 + 4 x 5 = 30.
TEST_F(ArmyTest, CountsAndArmySizeFollowTheirOperations) {
  WriteUnitTables({Troop(5, {{7, "1"}}), Troop(6, {{7, "5"}}), Troop(8, {{7, "3"}})});
  UnitStatsModel& army = UnitStatsModel::Instance();
  engine::OrderedMap<TroopType, int32_t> counts;
  counts.insert_or_assign(TroopType{5}, 10);
  counts.insert_or_assign(TroopType{6}, 4);
  army.LoadCounts(counts);
  EXPECT_EQ(army.GetArmySize(), 30);
  EXPECT_EQ(army.GetEntries().size(), 2u);
  army.AddCount(TroopType{5}, 3);
  EXPECT_EQ(army.FindEntry(TroopType{5})->count, 13);
  EXPECT_EQ(army.GetArmySize(), 30) << "AddCount leaves the size to a recalculation";
  army.RecalcArmySize();
  EXPECT_EQ(army.GetArmySize(), 33);
  EXPECT_EQ(army.GetEntries().size(), 2u);

  army.AddOne(TroopType{8});  // a type never owned
  EXPECT_EQ(army.FindEntry(TroopType{8})->count, 1);
  EXPECT_EQ(army.GetArmySize(), 36);
  // Two units of space 5 take the size from 36 to 46, and removing one brings it to 41.
  army.AddUnits(TroopType{6}, 2);
  EXPECT_EQ(army.GetArmySize(), 46);
  army.RemoveOne(TroopType{6});
  EXPECT_EQ(army.GetArmySize(), 41);
  EXPECT_EQ(army.GetUnitCount(TroopType{9}), 0);
  EXPECT_NE(army.FindEntry(TroopType{9}), nullptr) << "asking stores an empty entry";
  // Type 9 has an entry with count 0 by now and type 42 has none; both removals must leave the
  // size at 41 and push no count below 0.
  army.RemoveOne(TroopType{9});
  army.RemoveOne(TroopType{42});
  EXPECT_EQ(army.FindEntry(TroopType{9})->count, 0);
  EXPECT_EQ(army.GetArmySize(), 41) << "nothing to remove";

  // The id and the capacity are moved off their starting values first, otherwise the checks after
  // Clear could not tell a reset value from an untouched one.
  army.SetNextUnitId(7);
  army.SetArmyCapacity(50);
  army.Clear();
  EXPECT_TRUE(army.GetEntries().empty());
  EXPECT_EQ(army.GetArmySize(), 0);
  EXPECT_EQ(army.GetNextUnitId(), 1);
  EXPECT_EQ(army.GetArmyCapacity(), 50) << "the capacity stays";
}

// The time is 60 x 100 / (100 + bonus + extra), rounded up: bonus 50 gives 6000 / 150 = 40, and 10
// extra gives 6000 / 160 = 37.5, so 38. The saved time counts the bonus alone, which is why it
// stays 20 in both cases. A divisor of 0 (bonus -100) or -50 (extra -150) falls back to the plain
// 60.
TEST_F(ArmyTest, TrainingTimesTakeTheBonusRoundedUpAndNeverDivideByZeroOrLess) {
  WriteUnitTables({Troop(5, {{14, "60"}})});
  struct Case {
    const char* name;
    int32_t bonus24, extra, time, saved;
  };
  const Case cases[] = {
      {"bonus 50", 50, 0, 40, 20},
      {"bonus 50 and 10 % extra", 50, 10, 38, 20},
      {"no bonus", 0, 0, 60, 0},
      {"a bonus of -100 gives the unbonused time", -100, 0, 60, 0},
      {"an extra percent that makes the divisor negative", 0, -150, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOwnBonuses({{0, 24, c.bonus24}});
    UnitCountEntry entry{TroopType{5}, 1};
    entry.ExtraSpeedPercent = c.extra;
    EXPECT_EQ(entry.GetTrainingTime(), c.time);
    EXPECT_EQ(entry.GetTrainingTimeSaved(), c.saved);
  }
  UnitCountEntry entry{TroopType{5}, 1};
  EXPECT_EQ(entry.GetTrainingTimeWithBonus(50), 40);
  EXPECT_EQ(entry.GetTrainingTimeWithBonus(-100), 60);
  EXPECT_EQ((UnitCountEntry{TroopType{9}, 1}.GetTrainingTime()), 0) << "no troop row";
}

TEST_F(ArmyTest, StatisticsAddTheLevelIncrementsOfTheirColumns) {
  // Troop bases: int 1 (column 9) 1000, int 2 (column 11) 2000, primary 100,
  // float 2.5, secondary 8. Levels add 1, 10, 100 in columns 6, 7, 8 and
  // 0.5, 1, 10 in columns 2, 3, 4.
  const std::map<size_t, std::string> base = {{9, "1000"}, {11, "2000"}, {18, "100"}, {20, "2.5"}, {21, "8"}};
  const std::map<size_t, std::string> step = {{2, "0.5"}, {3, "1"}, {4, "10"}, {6, "1"}, {7, "10"}, {8, "100"}};
  TableGrid troops;
  TableGrid levels;
  // One type for each choice of level columns: 11 and 12 differ from 13 in the first int
  // statistic, and 17 differs from them in the second.
  for (int32_t type : {11, 12, 13, 17}) {
    troops.push_back(Troop(type, base));
    levels.push_back(Level(type, 1, step));
    levels.push_back(Level(type, 2, step));
  }
  WriteUnitTables(troops, levels);
  struct Case {
    int32_t type, stat1, stat2;
  };
  // Int statistic 1: column 7 for 13 to 16, else 6; int 2: column 8 for 11 to 16, else 7.
  for (const Case& c : {Case{13, 1020, 2200}, Case{12, 1002, 2200}, Case{11, 1002, 2200}, Case{17, 1002, 2020}}) {
    // At level 2 both level rows are added. Type 13 reads 1000 + 10 + 10 = 1020, type 12 reads
    // 1000 + 1 + 1 = 1002, and type 17 has 2000 + 10 + 10 = 2020 as its second statistic.
    EXPECT_EQ(UnitStatsModel::GetStatAtLevel(TroopTypeOf(c.type), 2), c.stat1) << c.type;
    EXPECT_EQ(UnitStatsModel::GetStat2AtLevel(TroopTypeOf(c.type), 2), c.stat2) << c.type;
  }
  EXPECT_FLOAT_EQ(UnitStatsModel::GetPrimaryStat(TroopType{12}, 2), 120.0f);
  EXPECT_FLOAT_EQ(UnitStatsModel::GetSecondaryStat(TroopType{12}, 2), 10.0f);
  EXPECT_FLOAT_EQ(UnitStatsModel::GetFloatStatAtLevel(TroopType{12}, 2), 3.5f);
  EXPECT_FLOAT_EQ(UnitStatsModel::GetPrimaryStat(TroopType{12}, 0), 100.0f) << "level 0: the base";
  EXPECT_FLOAT_EQ(UnitStatsModel::GetPrimaryStatAtCurrentLevel(TroopType{12}), 110.0f) << "current level 1";
  EXPECT_EQ(UnitStatsModel::GetStatAtLevel(TroopType{40}, 2), 0) << "no troop row";
  EXPECT_FLOAT_EQ(UnitStatsModel::GetPrimaryStat(TroopType{40}, 2), 0.0f) << "no troop row: logged, neutral";
  // The boosts start from the current level 1, not level 2. Primary is 110 x 150 / 100 = 165; the
  // float statistic is 2.5 + 0.5 = 3, which becomes 6 with group 1's bonus of 100 and 3.6 with
  // group 3's 20.
  SetOwnBonuses({{0, 4, 50}, {0, 1, 100}, {0, 3, 20}});
  EXPECT_FLOAT_EQ(UnitStatsModel::GetBoostedPrimaryStat(TroopType{12}), 165.0f);
  EXPECT_FLOAT_EQ(UnitStatsModel::GetBoostedFloatStat(TroopType{17}), 6.0f) << "group 1";
  EXPECT_FLOAT_EQ(UnitStatsModel::GetBoostedFloatStat(TroopType{13}), 3.6f) << "group 3";
}

// Column 15 is the category and column 16 the grade. Types 2, 1 and 17 share lane 1 with grades 1,
// 2 and 3, so they come first in that order. Both inputs are shuffled so that neither result can
// be mere insertion order.
TEST_F(ArmyTest, OrderingsGoByLaneOrCategoryThenGrade) {
  WriteUnitTables({Troop(1, {{15, "1"}, {16, "2"}}), Troop(2, {{15, "1"}, {16, "1"}}), Troop(7, {{15, "2"}, {16, "1"}}),
                   Troop(11, {{15, "3"}, {16, "1"}}), Troop(17, {{15, "1"}, {16, "3"}})});
  std::vector<UnitCountEntry> entries{{TroopType{11}, 1}, {TroopType{7}, 1}, {TroopType{1}, 1}, {TroopType{17}, 1}, {TroopType{2}, 1}};
  UnitStatsModel::SortByLane(entries);
  std::vector<int32_t> order;
  for (const UnitCountEntry& e : entries) order.push_back(TroopIndex(e.unitId));
  EXPECT_EQ(order, (std::vector<int32_t>{2, 1, 17, 7, 11}));
  UnitStatsModel& army = UnitStatsModel::Instance();
  for (int32_t type : {11, 7, 1, 17, 2}) army.AddCount(TroopTypeOf(type), 1);
  EXPECT_EQ(UnitStatsModel::GetOwnedTypesInOrder(), (std::vector<TroopType>{TroopType{2}, TroopType{1}, TroopType{7}, TroopType{11}})) << "types above 15 left out";
}

// The cases sit on the edges of the ranges (5 and 6, 10 and 11, 16 and 17), where a shifted
// comparison would show first.
TEST(UnitStatsModelLaneTest, LaneOfType) {
  const std::pair<int32_t, int32_t> cases[] = {{17, 1}, {18, 2}, {5, 1}, {1, 1}, {6, 2},  {10, 2},
                                               {11, 3}, {16, 3}, {19, 0}, {99, 0}};
  for (const auto& [type, lane] : cases) EXPECT_EQ(UnitStatsModel::GetLaneOfType(TroopTypeOf(type)), lane) << type;
}

}  // namespace
}  // namespace game
