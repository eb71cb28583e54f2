/*
 * Checks conversion, counting and cutting against tables of byte sequences and their expected
 * UTF-16 or UTF-8 forms. Valid text is run in both directions, while malformed text is run one
 * way, since replacement loses the original bytes. Counting is compared with the size of the
 * expected UTF-16, which ties it to the conversion. The cutting tests use short texts around one
 * surrogate pair, so that ranges can start or end inside it.
 */
#include "engine/text/Utf16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

// U+1F600 (grinning face): F0 9F 98 80 in UTF-8, D83D DE00 in UTF-16.
constexpr const char* kGrin = "\xF0\x9F\x98\x80";
// U+FFFD in UTF-8, the expected output wherever a surrogate has no partner or a cut splits a pair.
constexpr const char* kFffd = "\xEF\xBF\xBD";

TEST(Utf16Test, ValidTextConvertsBothWays) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  // Covers UTF-8 lengths one to four, including U+FFFF, the last character of a single unit. The
  // case with an embedded NUL passes its length explicitly, as a plain literal would end at the
  // NUL.
  const Case cases[] = {
      {"", u""},
      {"plain ascii", u"plain ascii"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {kGrin, u"\xD83D\xDE00"},
      {"a\xF0\x9F\x98\x80z", u"a\xD83D\xDE00z"},
      {"\xEF\xBF\xBF", u"\xFFFF"},
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // U+10FFFF
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size()) << c.utf8;
  }
}

TEST(Utf16Test, InvalidUtf8BecomesReplacementPerMaximalSubpart) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  // The number of U+FFFD shows where decoding restarts. E2 82 is a good beginning cut short, so
  // both bytes share one; in E0 80 AF the second byte already fails, so each byte gets its own.
  const Case cases[] = {
      {"\xFF", u"\uFFFD"},
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong, 3 bytes
      {"\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong, 4 bytes
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate D800
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE2\x82", u"\uFFFD"},                            // truncated at the end
      {"a\xF0\x9F\x98", u"a\uFFFD"},                      // truncated 4-byte at the end
      {"\xE2\x82"
       "A",
       u"\uFFFDA"},                   // broken by a lead byte
      {"\x80\xBF", u"\uFFFD\uFFFD"},  // stray continuation bytes
      {"\xF5\x80", u"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size()) << testing::PrintToString(c.utf8);
  }
}

TEST(Utf16Test, LoneSurrogatesBecomeReplacementInUtf8) {
  struct Case {
    std::u16string utf16;
    std::string utf8;
  };
  // In the last case the first D83D is followed by another high surrogate and stands alone; the
  // second still pairs with DE00.
  const Case cases[] = {
      {u"\xD83D", kFffd},
      {u"\xDE00", kFffd},
      {u"a\xD83D", std::string("a") + kFffd},
      {u"\xD83D"
       u"A",
       std::string(kFffd) + "A"},
      {u"\xDE00\xD83D", std::string(kFffd) + kFffd},  // reversed pair
      {u"\xD83D\xD83D\xDE00", std::string(kFffd) + kGrin},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
}

TEST(Utf16Test, SubstringCountsUtf16UnitsAndReplacesSplitPairHalves) {
  // Units: 'a' 0, U+1F600 1-2, 'b' 3, U+20AC 4.
  const std::string text = std::string("a") + kGrin + "b\xE2\x82\xAC";
  // 1 + 2 + 1 + 1 units. The ranges below rest on this count, so the test stops if it is wrong.
  ASSERT_EQ(Utf16Length(text), 5u);
  struct Case {
    std::size_t start, length;
    std::string expected;
  };
  const Case cases[] = {
      {0, 5, text},
      {0, 1, "a"},
      {1, 2, kGrin},
      {3, 2, "b\xE2\x82\xAC"},
      {0, 2, std::string("a") + kFffd},  // ends inside the pair
      {2, 2, std::string(kFffd) + "b"},  // starts inside the pair
      {2, 1, kFffd},
      {2, 0, ""},
      {5, 0, ""},
  };
  for (const Case& c : cases) {
    const std::string cut = Utf16Substring(text, c.start, c.length);
    EXPECT_EQ(cut, c.expected) << c.start << "," << c.length;
    // Holds for split pairs too, because the half that is kept becomes one U+FFFD, which is one
    // unit.
    EXPECT_EQ(Utf16Length(cut), c.length);
  }
  EXPECT_EQ(Utf16Substring(text, 3), "b\xE2\x82\xAC");
  EXPECT_EQ(Utf16Substring(text, 2), std::string(kFffd) + "b\xE2\x82\xAC");
  // Starting exactly at the end is allowed and gives nothing; starting one further is an error.
  EXPECT_EQ(Utf16Substring(text, 5), "");
  // Invalid bytes inside the range come out as U+FFFD, so the cut is valid UTF-8.
  EXPECT_EQ(Utf16Substring("x\xFFy", 1, 1), kFffd);
}

TEST(Utf16Test, SubstringOutsideTheTextThrows) {
  const std::string text = std::string("a") + kGrin;  // 3 units
  EXPECT_THROW(Utf16Substring(text, 0, 4), std::out_of_range);
  // An empty range still has to begin within the text: 4 is past its 3 units.
  EXPECT_THROW(Utf16Substring(text, 4, 0), std::out_of_range);
  EXPECT_THROW(Utf16Substring(text, 2, 2), std::out_of_range);
  // Adding these would wrap to 0, so the range must be refused before the sum is used.
  EXPECT_THROW(Utf16Substring(text, 1, SIZE_MAX), std::out_of_range);
  EXPECT_THROW(Utf16Substring(text, 4), std::out_of_range);
  EXPECT_THROW(Utf16Substring("", 1), std::out_of_range);
}

TEST(Utf16Test, TruncateKeepsAtMostTheGivenUnits) {
  const std::string text = std::string("a") + kGrin + "b";
  EXPECT_EQ(Utf16Truncate(text, 0), "");
  EXPECT_EQ(Utf16Truncate(text, 1), "a");
  // Two units take "a" and the first half of the pair, which is written as U+FFFD.
  EXPECT_EQ(Utf16Truncate(text, 2), std::string("a") + kFffd);
  EXPECT_EQ(Utf16Truncate(text, 3), std::string("a") + kGrin);
  EXPECT_EQ(Utf16Truncate(text, 100), text);
}

TEST(Utf16Test, DecodeReportsLengthAndValidity) {
  const Utf8Char grin = DecodeUtf8(kGrin, 0);
  EXPECT_EQ(grin.codePoint, U'\U0001F600');
  EXPECT_EQ(grin.length, 4u);
  EXPECT_TRUE(grin.valid);
  const Utf8Char broken = DecodeUtf8("\xE2\x82", 0);
  EXPECT_EQ(broken.codePoint, kReplacementCharacter);
  // Both bytes of the truncated sequence are consumed, so a caller adding length to its position
  // lands at the end of the text.
  EXPECT_EQ(broken.length, 2u);
  EXPECT_FALSE(broken.valid);
  // A position equal to the size is already out of range, as no character starts there.
  EXPECT_THROW(DecodeUtf8("ab", 2), std::out_of_range);

  std::string out;
  AppendUtf8(out, 0xD800);    // a surrogate is no character
  AppendUtf8(out, 0x110000);  // beyond Unicode
  EXPECT_EQ(out, std::string(kFffd) + kFffd);
}

}  // namespace
}  // namespace engine
