// The unit tables read through the registry: troops, view scales, upgrade
// levels with their sums, unit skins.

#include <gtest/gtest.h>

#include "game/data/CatalogTestFixture_test.h"
#include "game/data/rows/TroopRow.h"

namespace game {
namespace {

// Makes a full troop row from the three cells the grade search depends on: the id in column 0, the
// type flag in column 15 and the grade in column 16. The other cells hold 1000 * id + column, so
// Troop(2, 1, 1) has "2014" in column 14 and rows of different ids stay distinct.
std::vector<std::string> Troop(int id, int flag, int grade) {
  return Cells(38, 1000 * id, {{0, std::to_string(id)}, {15, std::to_string(flag)}, {16, std::to_string(grade)}});
}

// Builds the cases for the unit tables. The troop case checks the column mapping field by field,
// while the others concentrate on look-up rules: which row a grade search picks, how sums treat
// missing levels, and which skin rows are kept.
std::vector<CatalogCase> UnitCases() {
  return {
      {"Troops",
       {{"troops", {Cells(38, 100, {{20, "1.25"}, {34, "-"}})}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetTroopRow(100);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->nameKey, "102");
         EXPECT_EQ(row->iconName, "103");
         EXPECT_EQ(row->portraitName, "104");
         EXPECT_EQ(row->plainName, "105");
         EXPECT_EQ(row->secondTextKey, "106");
         EXPECT_EQ(row->armySpace, 107);
         EXPECT_EQ(row->baseValueA, 108);
         EXPECT_EQ(row->baseIntStat, 109);
         EXPECT_EQ(row->baseValueB, 110);
         EXPECT_EQ(row->secondBaseIntStat, 111);
         EXPECT_EQ(row->column12, 112);
         EXPECT_EQ(row->column13, 113);
         EXPECT_EQ(row->trainingSeconds, 114);
         EXPECT_EQ(row->typeFlag, 115);
         EXPECT_EQ(row->grade, 116);
         EXPECT_EQ(row->trainingBuildingType, 117);
         EXPECT_EQ(row->column18, 118);
         EXPECT_EQ(row->column19, 119);
         // Column 20 is overridden with 1.25 to show that the fraction is kept; the float fields
         // after it read whole numbers such as 121.
         EXPECT_FLOAT_EQ(row->baseDecimalStat, 1.25f);
         EXPECT_FLOAT_EQ(row->baseSecondaryStat, 121.0f);
         EXPECT_FLOAT_EQ(row->column22, 122.0f);
         EXPECT_FLOAT_EQ(row->column23, 123.0f);
         EXPECT_EQ(row->column24, 124);
         EXPECT_EQ(row->column27, 127);
         EXPECT_FLOAT_EQ(row->stageValue1, 128.0f);
         EXPECT_FLOAT_EQ(row->stageValue2, 129.0f);
         EXPECT_FLOAT_EQ(row->stageScaledValue, 130.0f);
         EXPECT_FLOAT_EQ(row->column33, 133.0f);
         // With "-" in cell 34 the row offers no third text.
         EXPECT_FALSE(row->GetThirdText());
         EXPECT_TRUE(row->levelValues1.empty()) << "columns 35 to 37 belong to types 16 and 306";
         // 114 s with a 50 % bonus: 76 s exactly; with 30 %: 87.69 s, so 88.
         EXPECT_EQ(row->GetTrainingSeconds(50), 76);
         EXPECT_EQ(row->GetTrainingSeconds(30), 88);
         // A bonus of 0 leaves the 114 seconds of column 14 unchanged.
         EXPECT_EQ(row->GetTrainingSeconds(0), 114);
         EXPECT_EQ(registry.GetTroopRow(101), nullptr);
       }},
      {"TroopForGrade",
       // Id 19 lies past the search; id 3 is not a unit the search considers.
       {{"troops",
         {Troop(2, 1, 1), Troop(3, 0, 6), Troop(5, 1, 6), Troop(7, 1, 6), Troop(19, 1, 3), Troop(8, 2, 1), Troop(9, 2, 4),
          Troop(10, 3, 6)}}},
       [](GameDataRegistry& registry) {
         // This search picks among rows of type flag 2, here ids 8 and 9 with grades 1 and 4. A
         // grade of -3 becomes 1 and so finds id 8.
         EXPECT_EQ(registry.FindTroopForGradeCapped(-3)->id, TroopTypeOf(8)) << "raised to 1";
         EXPECT_EQ(registry.FindTroopForGradeCapped(4)->id, TroopTypeOf(9));
         // Type flag 3 has a search of its own; 40 comes down to 6, the grade of id 10.
         EXPECT_EQ(registry.FindTroopForGradeKind3(40)->id, TroopTypeOf(10)) << "clamped to 6";
         TroopTable::MaxGrade = 4;  // the unit statistics' maximum grade
         // The same request for grade 6 is cut to 4 by the lowered maximum, which leads to id 9.
         EXPECT_EQ(registry.FindTroopForGradeCapped(6)->id, TroopTypeOf(9)) << "lowered to the model's maximum grade";
         // MaxGrade is static and outlives this lambda, so it must not stay at 4. With 6 allowed
         // again, grade 6 is searched as it is, and no row of type flag 2 has it.
         TroopTable::MaxGrade = 6;
         EXPECT_EQ(registry.FindTroopForGradeCapped(6), nullptr);
         // From here on the rows of type flag 1 are searched. Grade 0 is raised to 1, so it gives
         // the same troop as grade 1.
         EXPECT_EQ(registry.FindTroopForGrade(0)->id, TroopTypeOf(2));
         EXPECT_EQ(registry.FindTroopForGrade(1)->id, TroopTypeOf(2));
         // Ids 5 and 7 both fit grade 6 and the earlier one is returned. Id 3 has that grade too,
         // but its type flag is 0.
         EXPECT_EQ(registry.FindTroopForGrade(6)->id, TroopTypeOf(5));
         EXPECT_EQ(registry.FindTroopForGrade(9)->id, TroopTypeOf(5)) << "clamped to 6";
         // The one row of grade 3 is id 19, which the search does not reach, so the result is null
         // rather than a troop of a neighbouring grade.
         EXPECT_EQ(registry.FindTroopForGrade(3), nullptr);
       }},
      {"ViewScales",
       {{"view_scales", {Cells(3, 100, {{1, "0.8"}}), Cells(3, 200)}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetViewScaleRow(100);
         ASSERT_TRUE(row);
         // The second kind's scale stands before the first kind's: column 1 against column 2.
         EXPECT_FLOAT_EQ(row->secondKindScale, 0.8f);
         EXPECT_FLOAT_EQ(row->firstKindScale, 102.0f);
         EXPECT_FLOAT_EQ(registry.GetViewScaleRow(200)->secondKindScale, 201.0f);
         EXPECT_EQ(registry.GetViewScaleRow(7), nullptr);
       }},
      {"UpgradeLevelsAndSums",
       {{"upgrade_levels",
         {Cells(14, 100, {{0, "4"}, {1, "1"}, {2, "0.5"}, {3, "0.25"}, {4, "1.5"}}),
          Cells(14, 200, {{0, "4"}, {1, "2"}, {2, "0.5"}, {3, "0.25"}, {4, "1.5"}}),
          Cells(14, 300, {{0, "4"}, {1, "4"}, {2, "0.5"}, {3, "0.25"}, {4, "1.5"}})}}},
       [](GameDataRegistry& registry) {
         // Rows are keyed by the unit in column 0 and the level in column 1; this one has base
         // 200, so column 5 reads 205.
         auto row = registry.GetUpgradeLevelRow(4, 2);
         ASSERT_TRUE(row);
         EXPECT_FLOAT_EQ(row->decimalIncrement, 0.5f);
         EXPECT_FLOAT_EQ(row->secondaryIncrement, 0.25f);
         EXPECT_FLOAT_EQ(row->primaryIncrement, 1.5f);
         EXPECT_EQ(row->column5, 205);
         EXPECT_EQ(row->intIncrement1, 206);
         EXPECT_EQ(row->intIncrement2, 207);
         EXPECT_EQ(row->intIncrement3, 208);
         EXPECT_EQ(row->column11, 211);
         EXPECT_EQ(row->durationSeconds, 212);
         EXPECT_EQ(row->column13, 213);
         // The maximum is the end of the unbroken run from level 1. Level 3 is missing, so the row
         // of level 4 does not raise it.
         EXPECT_EQ(registry.GetUpgradeMaxLevel(4), 2);
         // Levels 1, 2 and 4 present: level 3 counts 0.
         EXPECT_EQ(registry.GetUpgradeIntSumA(4, 4), 106 + 206 + 306);
         // Sums run from level 1 up to the given level, here 107 + 207 = 314 from column 7.
         EXPECT_EQ(registry.GetUpgradeIntSumB(4, 2), 107 + 207);
         EXPECT_EQ(registry.GetUpgradeIntSumC(4, 1), 108);
         // Level 0 adds no rows, so the sum is 0.
         EXPECT_EQ(registry.GetUpgradeIntSumA(4, 0), 0);
         // Asking past the last row is allowed: the three rows present give 3 * 0.5 = 1.5.
         EXPECT_FLOAT_EQ(registry.GetUpgradeFloatSumA(4, 9), 1.5f);
         // Level 3 has no row, so only levels 1 and 2 count: 2 * 0.25 = 0.5.
         EXPECT_FLOAT_EQ(registry.GetUpgradeFloatSumB(4, 3), 0.5f);
         EXPECT_FLOAT_EQ(registry.GetUpgradeFloatSumC(4, 2), 3.0f);
         // A unit without rows sums to 0 instead of failing.
         EXPECT_FLOAT_EQ(registry.GetUpgradeFloatSumC(5, 2), 0.0f);
       }},
      {"UnitSkins",
       // 301 and 19 wear no skins; the second (2, 1) row keeps the first name.
       {{"unit_skins",
         {{"2", "1", "skin_a"},
          {"2", "100", "skin_b"},
          {"301", "1", "skin_c"},
          {"19", "1", "skin_d"},
          {"2", "1", "skin_e"},
          {"402", "3", "skin_f"}}}},
       [](GameDataRegistry& registry) {
         // The repeated pair logs its text, which RunCase looks for, but is not counted as an
         // error: the case expects none and the table must still be complete.
         EXPECT_EQ(registry.GetUnitSkinName(2, 1), "skin_a");
         EXPECT_EQ(registry.GetUnitSkinName(2, 100), "skin_b");
         EXPECT_EQ(registry.GetUnitSkinName(402, 3), "skin_f");
         // The rows for 301 and 19 are in the table, yet the look-up returns nothing for them.
         EXPECT_FALSE(registry.GetUnitSkinName(301, 1));
         EXPECT_FALSE(registry.GetUnitSkinName(19, 1));
         EXPECT_FALSE(registry.GetUnitSkinName(2, 2));
         // The two-level row look-up: the table's own text, null when either level is missing.
         const std::string* row = registry.GetUnitBehaviourRow(2, 1);
         ASSERT_NE(row, nullptr);
         EXPECT_EQ(*row, "skin_a");
         // Comparing the pointers shows that both calls return the same stored string, not a fresh
         // copy.
         EXPECT_EQ(registry.GetUnitBehaviourRow(2, 1), row) << "by reference";
         EXPECT_EQ(registry.GetUnitBehaviourRow(19, 1), nullptr);
         EXPECT_EQ(registry.GetUnitBehaviourRow(2, 2), nullptr);
       },
       0,
       "unit type 2 has its level again in row 5"},
  };
}

// A type of its own keeps the unit cases apart from the other catalogue suites that share the
// fixture.
class UnitTablesTest : public CatalogTest {};

TEST_P(UnitTablesTest, ReadThroughTheRegistry) { RunCase(); }

// Each case becomes one test named after it, so a failure points straight at the table concerned.
INSTANTIATE_TEST_SUITE_P(Units, UnitTablesTest, testing::ValuesIn(UnitCases()), CatalogCaseName);

}  // namespace
}  // namespace game
