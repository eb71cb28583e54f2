/*
 * Checks that a record with level 0 follows the level index while a fixed level does not, and that
 * a composition sums counts and builds its texts. The first test needs written unit tables; the
 * second touches only the lists.
 */
#include "game/models/UnitEntry.h"

#include <gtest/gtest.h>

#include "game/models/UnitModelsFixture_test.h"

namespace game {
namespace {

using UnitEntryTest = UnitModelsTest;

TEST_F(UnitEntryTest, LevelZeroFollowsTheCurrentLevelOfTheType) {
  WriteUnitTables({Troop(5, {{7, "2"}, {18, "100"}, {22, "1.5"}})},
                  {Level(5, 1, {{4, "10"}}), Level(5, 2, {{4, "10"}}), Level(5, 3, {{4, "10"}})});
  UnitEntry current;
  current.Set(TroopType{5}, 3, 0);
  UnitEntry fixed;
  fixed.Set(TroopType{5}, 3, 3);
  EXPECT_EQ(current.GetLevel(), 1);
  // The written rows give 110, 120 and 130 at levels 1, 2 and 3, so the value tells which level
  // was used.
  EXPECT_FLOAT_EQ(current.GetPrimaryStat(), 110.0f);
  UnitLevelIndex::Instance().SetLevel(TroopType{5}, 2);  // an upgrade
  EXPECT_FLOAT_EQ(current.GetPrimaryStat(), 120.0f);
  EXPECT_FLOAT_EQ(fixed.GetPrimaryStat(), 130.0f);
  EXPECT_EQ(current.GetSpace(), 2);
  EXPECT_FLOAT_EQ(current.GetRange(), 1.5f);
  // Type 40 has no row in the written tables, so the fallbacks show.
  UnitEntry unknown;
  unknown.Set(TroopType{40}, 1, 0);
  EXPECT_EQ(unknown.GetSpace(), 0);
  EXPECT_EQ(unknown.GetPrefabName(), "");
  EXPECT_EQ(unknown.LoadIcon(), nullptr);
}

TEST(UnitCompositionTest, CountsAddUpPerTypeAndIdTextsFollowTheEntries) {
  UnitComposition composition;
  composition.BuildIdTexts();
  EXPECT_TRUE(composition.idTexts.empty());
  // Type 5 stands twice with type 6 between, so the sum must look past the first match.
  composition.units = {{TroopType{5}, 3, 0}, {TroopType{6}, 1, 2}, {TroopType{5}, 4, 0}};
  EXPECT_EQ(composition.GetCount(TroopType{5}), 7);
  EXPECT_EQ(composition.GetCount(TroopType{9}), 0);
  composition.BuildIdTexts();
  EXPECT_EQ(composition.idTexts, (std::vector<std::string>{"5:3", "6:1", "5:4"}));
  composition.Clear();
  EXPECT_TRUE(composition.units.empty());
  EXPECT_EQ(composition.idTexts.size(), 3u) << "the texts stay";
}

}  // namespace
}  // namespace game
