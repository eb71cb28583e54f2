/*
 * Checks the three countdown texts against tables of seconds and expected strings. The fixture
 * writes a small key file and an English word file, giving the four units the one-letter words D,
 * H, M and S. They are loaded into the shared LocalizedStringTable before each test body, so the
 * unit words are in place when the formatter runs.
 */
#include "game/core/DurationFormatter.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetsTestFixture_test.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"

namespace game {
namespace {

class DurationFormatterTest : public engine::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    ClientSession::Restart();
    // 4470 entries make 4469, the id of the second's word, the last valid index.
    std::vector<std::string> keys(4470), words(4470);
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = "k" + std::to_string(i);
    words[DurationFormatter::kDayWord] = "D";
    words[DurationFormatter::kHourWord] = "H";
    words[DurationFormatter::kMinuteWord] = "M";
    words[DurationFormatter::kSecondWord] = "S";
    WriteResource("Texts/lang_keys.bytes", testing::EncodeStringTable(keys));
    WriteResource("Texts/lang_en.bytes", testing::EncodeStringTable(words));
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }
  void TearDown() override {
    ClientSession::Restart();
    AssetsTest::TearDown();
  }
};

// Z is "0", P is " ", C is ":".
TEST_F(DurationFormatterTest, UnitForms) {
  // Counts below 10 take a leading space, so 125 gives " 2M" and " 5S" with a spacer between.
  // 86459 is a day and 59 seconds and shows only "1D".
  const std::pair<int32_t, const char*> full[] = {
      {0, "0S"},          {-5, "0S"},          {45, "45S"},        {5, " 5S"},        {60, " 1M"},
      {125, " 2M  5S"},   {3600, " 1H"},       {3661, " 1H  1M"},  {36000, "10H"},    {86400, "1D"},
      {90000, "1D  1H"},  {86459, "1D"},       {600, "10M"},       {615, "10M 15S"},  {2147483647, "24855D  3H"},
  };
  for (const auto& [s, text] : full) EXPECT_EQ(DurationFormatter::Format(s), text) << s;

  // 30 becomes one minute, as do the 30 seconds past the hour in 3630, while 90 and 659 drop their
  // part minute.
  const std::pair<int32_t, const char*> minutes[] = {
      {30, " 1M"}, {90, " 1M"}, {3630, " 1H  1M"}, {0, "0M"}, {3600, " 1H"}, {86400, "1D"},
      {90061, "1D  1H"}, {659, "10M"},
  };
  for (const auto& [s, text] : minutes) EXPECT_EQ(DurationFormatter::FormatMinutes(s), text) << s;
}

TEST_F(DurationFormatterTest, ClockForm) {
  // -65 splits into -1 minute and -5 seconds, and each field gets its "0" before the sign.
  const std::pair<int32_t, const char*> cases[] = {
      {0, "00:00"}, {59, "00:59"}, {3725, "01:02:05"}, {36000, "10:00:00"}, {600, "10:00"}, {-65, "0-1:0-5"},
  };
  for (const auto& [s, text] : cases) EXPECT_EQ(DurationFormatter::FormatClock(s), text) << s;
}

}  // namespace
}  // namespace game
