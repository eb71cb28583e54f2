/*
 * Loads written settings files and checks the class-wide values they leave behind, for a complete
 * file and for one that stops midway. Each test runs Load and then FinishLoad before it looks at
 * complete() or the values.
 */
#include "game/data/BattleSettingsTable.h"

#include <gtest/gtest.h>

#include "game/data/BattleSettingsSnapshot_test.h"
#include "game/data/BattleSettingsValues.h"
#include "game/data/DataTestFixture_test.h"

namespace game {
namespace {

class BattleSettingsTableTest : public DataTest {
 protected:
  // Built before the test body and destroyed after it, so the settings return even when an ASSERT
  // ends the test early.
  BattleSettingsSnapshot keep_;
};

TEST_F(BattleSettingsTableTest, EveryKeyReachesItsOwner) {
  TableGrid grid;
  // Rows go in backwards, key n at index 34 - n, which shows that keys are found by text and not
  // by row position.
  for (int n = 34; n >= 1; --n) grid.push_back({BattleSettingsTable::kKeys[n - 1], std::to_string(n)});
  grid[34 - 2][1] = "0";      // key 2: the band switch off
  grid[34 - 20][1] = "0.33";  // key 20
  WriteTable(BattleSettingsTable::kTableName, grid);
  BattleSettingsTable table;
  table.Load();
  table.FinishLoad();
  ASSERT_TRUE(table.complete()) << table.parseError();
  const auto f = [](int n) { return Fixed::FromFloat(static_cast<float>(n)); };
  EXPECT_EQ(BattleSettingsValues::LongRangeLimit, f(1));
  EXPECT_FALSE(BattleSettingsValues::WeightingEnabled);
  EXPECT_EQ(BattleSettingsValues::BandBase1, f(3));
  EXPECT_EQ(BattleSettingsValues::EngagedWeightFar, f(8));
  EXPECT_EQ(BattleSettingsValues::BandBase5, f(10));
  EXPECT_EQ(BattleSettingsValues::BuildingWeightMid, f(12));
  EXPECT_EQ(BattleSettingsValues::BandScaleFactor, f(14));
  EXPECT_EQ(BattleSettingsValues::OpenGroundCell, 15);
  EXPECT_EQ(BattleSettingsValues::DiagonalSurcharge, 18);
  EXPECT_EQ(BattleSettingsValues::MaxModelLevel, 19);
  // One is 2048 raw, so 0.33 is 675.84, cut to 675.
  EXPECT_EQ(BattleSettingsValues::StealthPassInterval.Raw(), 675);
  EXPECT_EQ(BattleSettingsValues::HoldSpeed, f(21));
  EXPECT_EQ(BattleSettingsValues::HoldParamA, 24);
  EXPECT_EQ(BattleSettingsValues::HoldDodgeRating, f(26));
  EXPECT_EQ(BattleSettingsValues::CriticalDamageFactor, f(33));
}

TEST_F(BattleSettingsTableTest, AByteOutOfRangeStopsAtItsKey) {
  TableGrid grid;
  for (int n = 1; n <= 34; ++n) grid.push_back({BattleSettingsTable::kKeys[n - 1], "1"});
  // 256 is one above the largest byte.
  grid[14][1] = "256";  // key 15
  WriteTable(BattleSettingsTable::kTableName, grid);
  BattleSettingsTable table;
  table.Load();
  table.FinishLoad();
  EXPECT_FALSE(table.complete());
  EXPECT_EQ(BattleSettingsValues::BandScaleFactor, Fixed::FromFloat(1.0f));  // key 14 stored
  EXPECT_EQ(BattleSettingsValues::OpenGroundCell, 10);
  // Key 26 comes after the failing key, so it keeps its default.
  EXPECT_EQ(BattleSettingsValues::HoldDodgeRating, Fixed::FromFloat(80.0f));
}

}  // namespace
}  // namespace game
