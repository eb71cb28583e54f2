/*
 * Checks the way from table cells to screen text: which rows are kept, how a template fills the
 * slots, and how one decimal is rounded. The table tests write small tables first and then run the
 * real singleton through LoadFile and ParseRows, in that order; the description tests do this in
 * SetUp, with string tables of their own. One test covers the battle settings table instead, and
 * the rounding test needs no files.
 */
#include "game/data/ConfigData.h"

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/BattleSettingsSnapshot_test.h"
#include "game/data/BattleSettingsTable.h"
#include "game/data/BattleSettingsValues.h"
#include "game/data/DataTestFixture_test.h"

namespace game {
namespace {

class ConfigDataTest : public DataTest {
 protected:
  // id, name, description, second text, icon, kind, mode, side, key 1, key 2, amount mode, levels, duration
  static std::vector<std::string> CombatRow(const std::string& id, const std::string& kind, const std::string& levels) {
    // The cells stand in column order, 0 to 12. Column 8 holds "11" and column 9 holds "3", so a
    // test can tell from statKey which of them was read.
    return {id, "n" + id, "d", "s", "i", kind, "2", "0", "11", "3", "1", levels, "0"};
  }
};

TEST_F(ConfigDataTest, TheRowsThatReadAreKeptByIdWithTheirLevels) {
  const std::string levels = R"([{"id":"1","level":"1","amount":"2.5"},7,{"id":"2","level":"5"}])";
  // Of the five rows, 101 and 105 are stored. 102 and the second 101 throw and count as skipped,
  // while 104 is dropped by its kind and appears in neither count.
  WriteTable(ConfigData::kTableName,
             {CombatRow("101", "1", levels), CombatRow("102", "2", R"([{"level":"1"}])"),  // required id missing
              CombatRow("104", "7", "[]"),                                                // no entry class
              CombatRow("105", "3", "not json"), CombatRow("101", "1", "[]")});          // the id again
  ConfigData& config = ConfigData::Instance();
  // Clearing and parsing both raise the number, so the test asks only for a different one, not for
  // a fixed step.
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
  // Fixed holds 2048 steps per unit: 2.5 x 2048 = 5120.
  EXPECT_EQ((*first.levels)[0].Amount.Raw(), 5120);
  EXPECT_EQ((*first.levels)[1].Level, 5);
  // A level text that fails to parse does not cost the row; the record is kept, only without
  // levels.
  EXPECT_FALSE(config.records().at(105).levels.has_value());
  ConfigData::ClearCombatData();
  EXPECT_TRUE(config.records().empty());
}

TEST_F(ConfigDataTest, BattleSettingsStopAtTheFirstBadKey) {
  BattleSettingsSnapshot keep;
  TableGrid grid;
  // Every key starts with a readable "1", so the load can stop only at a cell changed below. Row n
  // - 1 of the grid holds key n.
  for (int n = 1; n <= 34; ++n) grid.push_back({BattleSettingsTable::kKeys[n - 1], "1"});
  grid[26][1] = "90.5";   // key 27: hit maximum
  // An exponent is a valid number here: 7.5e1 reads as 75.
  grid[28][1] = "7.5e1";  // key 29: hit roll range
  grid[29][1] = "oops";   // key 30 stops the load
  grid[32][1] = "3";      // key 33 is never reached
  WriteTable(BattleSettingsTable::kTableName, grid);
  // Taken before the load, because the value is static and the test has to show that it stays as
  // it was.
  const Fixed factorBefore = BattleSettingsValues::CriticalDamageFactor;
  BattleSettingsTable table;
  table.Load();
  table.FinishLoad();
  EXPECT_FALSE(table.complete());
  EXPECT_EQ(BattleSettingsValues::HitValueMax, Fixed::FromFloat(90.5f));
  EXPECT_EQ(BattleSettingsValues::HitRollRange, Fixed::FromFloat(75.0f));
  EXPECT_EQ(BattleSettingsValues::CriticalDamageFactor, factorBefore);
}

// Entry 201: a sentence and two placeholders over levels 1, 2 and the top
// level 12 (three records: the maximum level is 2, so level 2 changes
// nothing). Entry 202: a placeholder without its key, then eleven more.
class CombatDescriptionTest : public ConfigDataTest {
 protected:
  void SetUp() override {
    ConfigDataTest::SetUp();
    // One placeholder without '#' and eleven from A to K make twelve, one more than
    // kPlaceholderSlots.
    std::string crowded = "Crowded.[NoKey]";
    for (char name = 'A'; name <= 'K'; ++name) crowded += std::string("[") + name + "#count]";
    WriteResource("Texts/lang_keys.bytes", testing::EncodeStringTable({"d201", "d202"}));
    WriteResource("Texts/lang_en.bytes",
                  testing::EncodeStringTable({"Strikes hard.[Damage#amount][Reach#radius]  \n", crowded}));
    LocalizedStringTable::Instance().SwitchLanguage(0);
    // Ids and level numbers differ on purpose of the look-up rule: asking for level 2 must find
    // the record with id 2, whose level is 5.
    std::vector<std::string> first = CombatRow("201", "3",
                                               R"([{"id":"1","level":"1","amount":"-2.5","count":"3","radius":"1.25"},)"
                                               R"({"id":"2","level":"5","amount":"-4","count":"5","radius":"1.5"},)"
                                               R"({"id":"12","level":"9","amount":"-10","count":"9","radius":"3"}])");
    // Cell 2 is the description key, which ties the row to its template in the string table.
    first[2] = "d201";
    std::vector<std::string> second = CombatRow("202", "3", R"([{"id":"1","level":"1","count":"3"}])");
    second[2] = "d202";
    WriteTable(ConfigData::kTableName, {first, second});
    ConfigData::Instance().LoadFile();
    ConfigData::Instance().ParseRows();
  }
  static ConfigData& config() { return ConfigData::Instance(); }
};

TEST_F(CombatDescriptionTest, ASentenceAndTwoPlaceholdersFillTheFirstTwoSlots) {
  EXPECT_EQ(config().BuildDescription(201, 1, false), "Strikes hard.");
  // The initializers name two slots; the remaining nine are empty strings, so comparing whole
  // arrays also checks that nothing else was filled.
  const ConfigData::Slots names{"Damage", "Reach"};
  const ConfigData::Slots values{"2.5", "1.2"};     // |-2.5|; 1.25 to one decimal
  const ConfigData::Slots increases{"1.5", "0.2"};  // |-4| - |-2.5|; 1.5 - 1.25
  const ConfigData::Slots maxima{"10", "3"};        // level 12
  EXPECT_EQ(config().placeholderNames(), names);
  EXPECT_EQ(config().placeholderValues(), values);
  EXPECT_EQ(config().placeholderIncreases(), increases);
  EXPECT_EQ(config().placeholderMaxValues(), maxima) << "slots 2 to 10 stay empty";

  EXPECT_EQ(config().BuildDescription(201, 7, false), "") << "no level 7";
  EXPECT_EQ(config().BuildDescription(999, 1, false), "") << "no entry";
}

TEST_F(CombatDescriptionTest, AtTheTopLevelEveryChangeIsNothing) {
  // Three records make the maximum level 2, so level 2 is compared with itself even though a
  // record with id 12 exists.
  EXPECT_EQ(config().GetPlaceholderIncrease(201, 2, "count"), "0") << "key 1 gives the text of 0";
  EXPECT_EQ(config().GetPlaceholderIncrease(201, 2, "duration"), "") << "key 4 is no increase";
  EXPECT_EQ(config().GetPlaceholderIncrease(201, 2, "amount"), "") << "a change of nothing is left out";
  EXPECT_EQ(config().GetPlaceholderIncrease(201, 1, "count"), "2");
  EXPECT_EQ(config().GetPlaceholderValue(201, 1, "amount_pct"), "2.5%");
  EXPECT_EQ(config().GetPlaceholderValue(201, 1, "nokey"), "");
  EXPECT_EQ(config().GetPlaceholderMaxValue(202, "count"), "") << "no level 12";
}

TEST_F(CombatDescriptionTest, APlaceholderWithoutKeyAndATwelfthOneAreSkipped) {
  EXPECT_EQ(config().BuildDescription(202, 1, false), "Crowded.");
  ConfigData::Slots names{""};  // the one without '#'
  ConfigData::Slots values{""};
  for (size_t slot = 1; slot < ConfigData::kPlaceholderSlots; ++slot) {
    // Slot 0 went to the placeholder without a key, so A lands in slot 1 and J in slot 10.
    names[slot] = std::string(1, static_cast<char>('A' + slot - 1));
    values[slot] = "3";
  }
  EXPECT_EQ(config().placeholderNames(), names) << "K, the twelfth, has no slot";
  EXPECT_EQ(config().placeholderValues(), values);
}

TEST(ConfigDataFormatTest, OneDecimalRoundsTheFirstDecimalUpFromASecondOfSix) {
  // Raw values of Fixed (x 2048); the float text comes first.
  const struct {
    // The decimal value is raw / 2048, for example 2560 / 2048 = 1.25, whose second decimal 5 does
    // not round up, while 2581 gives 1.260254, whose 6 does.
    int64_t raw;
    const char* text;
  } cases[] = {
      {6063, "3.0"},    // 2.960449: up into the whole part
      {-4015, "-2.0"},  // -1.960449: away from zero
      {-1967, "-1.0"},  // -0.960449: "-0" stays negative
      {3072, "1.5"},    // one decimal only: as it is
      {2560, "1.2"},    // 1.25
      {2581, "1.3"},    // 1.260254
      {6144, "3"},      // a whole number
      {0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConfigData::FormatOneDecimal(Fixed::FromRaw(c.raw)), c.text) << c.raw;
}

}  // namespace
}  // namespace game
