#include "engine/text/Ascii.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AsciiTest, CaseMappingTouchesOnlyAsciiLetters) {
  EXPECT_EQ(AsciiToLower("HeLLo-World_09 \xC3\x89"), "hello-world_09 \xC3\x89");
  EXPECT_EQ(AsciiToUpper("HeLLo-World_09 \xC3\xA9"), "HELLO-WORLD_09 \xC3\xA9");
  EXPECT_EQ(AsciiToLower("@[`{"), "@[`{");
  EXPECT_EQ(AsciiToUpper("@[`{"), "@[`{");
}

TEST(AsciiTest, OrdinalCompareFollowsUtf16CodeUnits) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"", "", 0},
      {"a", "a", 0},
      {"a", "b", -1},
      {"a", "", 1},
      {"ab", "abc", -1},
      {"abd", "abc", 1},
      {"B", "a", -1},  // upper case sorts first, no culture folding
      {"\xC3\xA9", "f", 1},
      // A pair (D83D DE00) sorts below U+E000..U+FFFF, though its code point
      // and its UTF-8 bytes are larger.
      {"\xEE\x80\x80", "\xF0\x9F\x98\x80", 1},
      {"\xEF\xBF\xBD", "\xF0\x9F\x98\x80", 1},
      {"x\xEF\xBC\xA1", "x\xF0\x9F\x98\x80y", 1},
      // Below the surrogate range both orders agree.
      {"\xED\x9F\xBF", "\xF0\x9F\x98\x80", -1},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", -1},
      {"\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF", -1},
      // First difference inside a character: U+20AC against a broken
      // sequence (U+FFFD) then 'A'.
      {"\xE2\x82\xAC",
       "\xE2\x82"
       "A",
       -1},
  };
  for (const Case& c : cases) {
    const int forward = OrdinalCompare(c.a, c.b);
    const int backward = OrdinalCompare(c.b, c.a);
    EXPECT_EQ((forward > 0) - (forward < 0), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ((backward > 0) - (backward < 0), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(AsciiTest, OrdinalIgnoreCaseEqualsFoldsAsciiOnly) {
  EXPECT_TRUE(OrdinalIgnoreCaseEquals("Content-Type", "content-TYPE"));
  EXPECT_TRUE(OrdinalIgnoreCaseEquals("", ""));
  EXPECT_FALSE(OrdinalIgnoreCaseEquals("key", "keys"));
  EXPECT_FALSE(OrdinalIgnoreCaseEquals("\xC3\xA9", "\xC3\x89"));  // e-acute vs E-acute
  EXPECT_FALSE(OrdinalIgnoreCaseEquals("[", "{"));                // differ by 0x20, not letters
  EXPECT_FALSE(OrdinalIgnoreCaseEquals("@", "`"));
}

TEST(AsciiTest, TrimDropsAsciiWhiteSpaceAtBothEndsOnly) {
  const struct {
    std::string_view text;
    std::string_view trimmed;
  } cases[] = {{"", ""},        {" \t\r\n\v\f", ""}, {"  name ", "name"},
               {"a b", "a b"},  {"\tx\n", "x"},      {"\xc2\xa0x", "\xc2\xa0x"}};
  for (const auto& c : cases) EXPECT_EQ(AsciiTrim(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace engine
