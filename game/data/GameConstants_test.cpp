/*
 * Tests how the key and value rows of the constants table reach the GameConstants fields and the
 * ServerConfig settings, and which defaults remain when a load ends early. Each test takes the
 * grid from AllSevens, changes cells with Set or adds a row, and hands it to Load, which writes
 * the table before it preloads the registry. The values land in objects shared by the whole
 * process, so a test that loads more than once drops the earlier state in between.
 */
#include "game/data/GameConstants.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/ClientSession.h"
#include "game/core/ServerConfig.h"
#include "game/data/DataTestFixture_test.h"

namespace game {
namespace {

class GameConstantsTest : public DataTest {
 protected:
  // Every key with the value "7", keys in reverse order and one unknown key.
  static TableGrid AllSevens() {
    TableGrid grid;
    // Keys count from 1 here and in Set, as in the cases below, so key n is kKeys[n - 1].
    for (int n = GameConstants::kKeyCount; n >= 1; --n) grid.push_back({GameConstants::kKeys[n - 1], "7"});
    grid.push_back({"not_a_key", "x"});
    return grid;
  }
  static void Set(TableGrid& grid, int key, const std::string& value) {
    for (auto& row : grid) {
      if (row[0] == GameConstants::kKeys[key - 1]) row[1] = value;
    }
  }
  const GameConstants& Load(const TableGrid& grid) {
    WriteTable(GameConstants::kTableName, grid);
    GameDataRegistry::Instance().PreloadBattleTables();
    const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
    EXPECT_NE(constants, nullptr);
    return *constants;
  }
};

TEST_F(GameConstantsTest, EveryKeyReachesItsTargetInAnyRowOrder) {
  TableGrid grid = AllSevens();
  Set(grid, 15, "7.5e-1");   // float with an exponent
  Set(grid, 53, "1,000.5");  // group separators
  Set(grid, 27, "-4");       // sign-extended into 64 bits
  Set(grid, 47, "2");        // a bool is true only for 1
  Set(grid, 29, "1");
  Set(grid, 19, " +45 ");    // int as float, white space and sign
  const GameConstants& c = Load(grid);
  EXPECT_TRUE(c.complete());
  EXPECT_EQ(c.Value01, 7);
  EXPECT_EQ(c.BoardShownValue, 7);
  EXPECT_EQ(c.ClanWarThreshold9, 7);
  EXPECT_FLOAT_EQ(c.FloatValue01, 0.75f);
  EXPECT_FLOAT_EQ(c.CostExponent, 1000.5f);
  EXPECT_EQ(c.ChatFetchIntervalSeconds, -4);
  EXPECT_FALSE(c.Switch02);
  EXPECT_TRUE(c.BattleValueFromSetup);
  EXPECT_FALSE(c.Switch01);  // 7 is not 1
  EXPECT_FLOAT_EQ(ServerConfig::requestTimeout(), 45.0f);
  EXPECT_EQ(ServerConfig::retryCount(), 7);
  EXPECT_FLOAT_EQ(ServerConfig::keepaliveInterval(), 7.0f);
  EXPECT_FLOAT_EQ(ServerConfig::idleReportTime(), 7.0f);
  EXPECT_FLOAT_EQ(ServerConfig::backgroundLimit(), 7.0f);
}

TEST_F(GameConstantsTest, ALoadStopsAtTheFirstBadKeyAndKeepsTheDefaultsFromThere) {
  struct Case {
    const char* name;
    int key;
    const char* value;
    bool stopsBeforeTransport;
  };
  const Case cases[] = {
      {"empty cell at key 5", 5, "", true},
      {"int as float is no fraction", 21, "2.5", false},
      {"int out of 32 bits", 5, "2147483648", true},
      {"float not a number", 15, "abc", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RestartSession();
    TableGrid grid = AllSevens();
    Set(grid, k.key, k.value);
    const GameConstants& c = Load(grid);
    EXPECT_FALSE(c.complete());
    EXPECT_EQ(c.TutorialCappedPoints, 7);  // key 4 came before the stop
    // The stop at key 5 leaves key 6 at its default 2; the stops at keys 15 and 21 come after it,
    // so it reads 7.
    EXPECT_EQ(c.CostDivisorB, k.key <= 6 ? 2 : 7);  // key 6: default once the stop is at or before it
    EXPECT_EQ(c.BoardShownValue, 0);
    EXPECT_EQ(ServerConfig::retryCount(), k.stopsBeforeTransport ? 3 : 7);
  }
}

TEST_F(GameConstantsTest, ARepeatedKeyOrAMissingFileKeepsEveryDefault) {
  TableGrid grid = AllSevens();
  // The repeat is the last row, yet even Value01 stays at its default 1000, so no value may be
  // applied before the duplicate is noticed.
  grid.push_back({GameConstants::kKeys[0], "9"});
  const GameConstants& c = Load(grid);
  EXPECT_FALSE(c.complete());
  EXPECT_EQ(c.Value01, 1000);
  EXPECT_EQ(c.CounterPointsMax, 100000);
  EXPECT_TRUE(c.Switch02);
  EXPECT_EQ(ServerConfig::retryCount(), 3);

  ClientSession::ReloadContent();
  // Writes a table other than the constants, whose file is then missing: the registry must still
  // hold an object, filled with defaults.
  WriteTable("other_table", {{"a", "b"}});
  GameDataRegistry::Instance().PreloadBattleTables();
  ASSERT_NE(GameDataRegistry::Instance().GetGameConstants(), nullptr);
  EXPECT_EQ(GameDataRegistry::Instance().GetGameConstants()->CostDivisorA, 5);
}

}  // namespace
}  // namespace game
