/*
 * Checks the number texts with the built-in comma and with string tables that are written as
 * resources and then loaded. The loaded table is shared state, so the fixture restarts the client
 * session before and after each case.
 */
#include "game/core/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/assets/AssetsTestFixture_test.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"

namespace game {
namespace {

class NumberFormatterTest : public engine::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    // Undoes SetUp in reverse order, so the session restarts while the asset fixture is still in
    // place.
    ClientSession::Restart();
    AssetsTest::TearDown();
  }
  void LoadSeparator(const std::string& separator) {
    // Keys and words pair up by position: the separator key is second in its file and takes the
    // second word of the other.
    WriteResource("Texts/lang_keys.bytes", testing::EncodeStringTable({"a", std::string(NumberFormatter::kGroupSeparatorKey)}));
    WriteResource("Texts/lang_en.bytes", testing::EncodeStringTable({"A", separator}));
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }
};

TEST_F(NumberFormatterTest, GroupsThousandsByTheContentsSeparator) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},          {999, "999"},           {1000, "1,000"},
      {1500, "1,500"},   {-12000, "-12,000"},    {1234567, "1,234,567"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  // Runs before any table is loaded, so these texts use the default comma. The smallest int64 is
  // among them because negating it as a signed value would overflow.
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberFormatter::Grouped(value), text) << value;
  LoadSeparator(" ");
  EXPECT_EQ(NumberFormatter::Grouped(1300), "1 300");
  EXPECT_EQ(NumberFormatter::Grouped(-1234567), "-1 234 567");
}

TEST_F(NumberFormatterTest, MeasuresKeepOneDecimalAndTheirUnit) {
  // 120.25 is exact in binary and so a true tie, which goes to the even digit: 120.2. 4 / 3600 is
  // about 0.001 and is written "0.0", which loses its ending and leaves "0".
  const std::pair<double, const char*> cases[] = {
      {0.8, "0.8"},     {12.0, "12"},    {120.25, "120.2"},  {120.26, "120.3"},  {4.0 / 3600.0, "0"},
      {-0.04, "0"},     {-2.5, "-2.5"},  {1e12, "1000000000000"},
      {std::nan(""), "0"}, {std::numeric_limits<double>::infinity(), "0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberFormatter::OneDecimal(value), text) << value;
  EXPECT_EQ(NumberFormatter::WithUnit(0.8, "s"), "0.8 s");
  EXPECT_EQ(NumberFormatter::Hours(5400), "1.5");
  EXPECT_EQ(NumberFormatter::Hours(4), "0");
}

TEST_F(NumberFormatterTest, DurationsTakeTheFormattersUnitFormAndNeverWrap) {
  // The unit words are found by position, 4466 to 4469, since the keys are made up; the table
  // needs 4470 entries to reach the last one.
  std::vector<std::string> keys(4470), words(4470);
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = "k" + std::to_string(i);
  words[4466] = "d", words[4467] = "h", words[4468] = "m", words[4469] = "s";
  WriteResource("Texts/lang_keys.bytes", testing::EncodeStringTable(keys));
  WriteResource("Texts/lang_en.bytes", testing::EncodeStringTable(words));
  LocalizedStringTable::Instance().SetLanguageIndex(0);
  ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  // 93600 is 86400 + 7200, one day and two hours.
  EXPECT_EQ(NumberFormatter::Duration(93600), "1d  2h");
  EXPECT_EQ(NumberFormatter::Duration(-5), "0s");
  // The low 32 bits of 2^40 are all zero, so a value that wrapped would read as "0s" instead of
  // matching the largest int32.
  EXPECT_EQ(NumberFormatter::Duration(int64_t{1} << 40), NumberFormatter::Duration(std::numeric_limits<int32_t>::max()));
}

}  // namespace
}  // namespace game
