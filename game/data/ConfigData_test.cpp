#include "game/data/ConfigData.h"

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "game/data/BattleSettingsSnapshot_test.h"
#include "game/data/BattleSettingsTable.h"
#include "game/data/BattleSettingsValues.h"
#include "game/data/DataTestFixture_test.h"

namespace game {
namespace {

class ConfigDataTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    ConfigData::ResetForTesting();
  }
  void TearDown() override {
    ConfigData::ResetForTesting();
    DataTest::TearDown();
  }
  // id, name, description, second text, icon, kind, mode, side, key 1, key 2, amount mode, levels, duration
  static std::vector<std::string> CombatRow(const std::string& id, const std::string& kind, const std::string& levels) {
    return {id, "n" + id, "d", "s", "i", kind, "2", "0", "11", "3", "1", levels, "0"};
  }
};

TEST_F(ConfigDataTest, TheRowsThatReadAreKeptByIdWithTheirLevels) {
  const std::string levels = R"([{"id":"1","level":"1","amount":"2.5"},7,{"id":"2","level":"5"}])";
  WriteTable(ConfigData::kTableName,
             {CombatRow("101", "1", levels), CombatRow("102", "2", R"([{"level":"1"}])"),  // required id missing
              CombatRow("104", "7", "[]"),                                                // no entry class
              CombatRow("105", "3", "not json"), CombatRow("101", "1", "[]")});          // the id again
  ConfigData& config = ConfigData::Instance();
  const uint64_t before = ConfigData::Generation();
  config.LoadFile();
  config.ParseRows();
  EXPECT_NE(ConfigData::Generation(), before) << "the registry builds its entries anew";
  EXPECT_EQ(config.skippedRows(), 2u);
  EXPECT_EQ(config.rowCount(), 2u);
  ASSERT_EQ(config.records().size(), 2u);
  const CombatDataRecord& first = config.records().at(101);
  EXPECT_EQ(first.statKey, 11);
  ASSERT_TRUE(first.levels.has_value());
  ASSERT_EQ(first.levels->size(), 2u) << "a non-object element is skipped";
  EXPECT_EQ((*first.levels)[0].Amount.Raw(), 5120);
  EXPECT_EQ((*first.levels)[1].Level, 5);
  EXPECT_FALSE(config.records().at(105).levels.has_value());
  ConfigData::ClearCombatData();
  EXPECT_TRUE(config.records().empty());
}

TEST_F(ConfigDataTest, BattleSettingsStopAtTheFirstBadKey) {
  BattleSettingsSnapshot keep;
  TableGrid grid;
  for (int n = 1; n <= 34; ++n) grid.push_back({BattleSettingsTable::kKeys[n - 1], "1"});
  grid[26][1] = "90.5";   // key 27: hit maximum
  grid[28][1] = "7.5e1";  // key 29: hit roll range
  grid[29][1] = "oops";   // key 30 stops the load
  grid[32][1] = "3";      // key 33 is never reached
  WriteTable(BattleSettingsTable::kTableName, grid);
  const Fixed factorBefore = BattleSettingsValues::CriticalDamageFactor;
  BattleSettingsTable table;
  table.Load();
  table.FinishLoad();
  EXPECT_FALSE(table.complete());
  EXPECT_EQ(BattleSettingsValues::HitValueMax, Fixed::FromFloat(90.5f));
  EXPECT_EQ(BattleSettingsValues::HitRollRange, Fixed::FromFloat(75.0f));
  EXPECT_EQ(BattleSettingsValues::CriticalDamageFactor, factorBefore);
}

}  // namespace
}  // namespace game
