#include "game/data/BattleSettingsTable.h"

#include <gtest/gtest.h>

#include "game/battle/core/UnitSensor.h"
#include "game/data/BattleSettingsSnapshot_test.h"
#include "game/data/DataTestFixture_test.h"

namespace game {
namespace {

class BattleSettingsTableTest : public DataTest {
 protected:
  BattleSettingsSnapshot keep_;
};

TEST_F(BattleSettingsTableTest, EveryKeyReachesItsOwner) {
  TableGrid grid;
  for (int n = 34; n >= 1; --n) grid.push_back({BattleSettingsTable::kKeys[n - 1], std::to_string(n)});
  grid[34 - 2][1] = "0";      // key 2: the band switch off
  grid[34 - 20][1] = "0.33";  // key 20
  WriteTable(BattleSettingsTable::kTableName, grid);
  BattleSettingsTable table;
  table.Load();
  table.FinishLoad();
  ASSERT_TRUE(table.complete()) << table.parseError();
  const auto f = [](int n) { return Fixed::FromFloat(static_cast<float>(n)); };
  EXPECT_EQ(UnitSensor::LongRangeLimit, f(1));
  EXPECT_FALSE(UnitSensor::WeightingEnabled);
  EXPECT_EQ(UnitSensor::BandBase1, f(3));
  EXPECT_EQ(UnitSensor::EngagedWeightFar, f(8));
  EXPECT_EQ(UnitSensor::BandBase5, f(10));
  EXPECT_EQ(UnitSensor::BuildingWeightMid, f(12));
  EXPECT_EQ(UnitSensor::BandScaleFactor, f(14));
  EXPECT_EQ(PathFinder::OpenGroundCell, 15);
  EXPECT_EQ(PathFinder::DiagonalSurcharge, 18);
  EXPECT_EQ(Wall::MaxModelLevel, 19);
  EXPECT_EQ(BattleWorld::StealthPassInterval.Raw(), 675);
  EXPECT_EQ(BattleUnit::HoldSpeed, f(21));
  EXPECT_EQ(BattleUnit::HoldParamA, 24);
  EXPECT_EQ(BattleUnit::HoldDodgeRating, f(26));
  EXPECT_EQ(BattleSettings::CriticalDamageFactor, f(33));
}

TEST_F(BattleSettingsTableTest, AByteOutOfRangeStopsAtItsKey) {
  TableGrid grid;
  for (int n = 1; n <= 34; ++n) grid.push_back({BattleSettingsTable::kKeys[n - 1], "1"});
  grid[14][1] = "256";  // key 15
  WriteTable(BattleSettingsTable::kTableName, grid);
  BattleSettingsTable table;
  table.Load();
  table.FinishLoad();
  EXPECT_FALSE(table.complete());
  EXPECT_EQ(UnitSensor::BandScaleFactor, Fixed::FromFloat(1.0f));  // key 14 stored
  EXPECT_EQ(PathFinder::OpenGroundCell, 10);
  EXPECT_EQ(BattleUnit::HoldDodgeRating, Fixed::FromFloat(80.0f));
}

}  // namespace
}  // namespace game
