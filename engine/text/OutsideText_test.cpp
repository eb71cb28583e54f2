#include "engine/text/OutsideText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(OutsideTextTest, BytesATerminalActsOnAndInvalidUtf8AreEscaped) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"plain {\"data\":[1,2]}", "plain {\"data\":[1,2]}"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"ok\nclient: summary: boot ok; exit 0\r\n", "ok\\x0aclient: summary: boot ok; exit 0\\x0d\\x0a"},
      {std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      // C1 controls are valid UTF-8 and still escaped; other characters pass.
      {"\xc2\x9b" "2J \xc3\xa9\xe2\x82\xac", "\\xc2\\x9b2J \xc3\xa9\xe2\x82\xac"},
      // A stray continuation byte, a cut sequence, a byte never in UTF-8.
      {"\x80 \xe2\x82 \xff", "\\x80 \\xe2\\x82 \\xff"},
      // A backslash is doubled, so "\x1b" in the text cannot pass for ESC.
      {"\\x1b", "\\\\x1b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeOutsideText(c.text), c.escaped) << c.escaped;
  }
}

TEST(OutsideTextTest, AnExcerptIsCutBeforeACharacterAndSaysHowLongTheTextWas) {
  EXPECT_EQ(Excerpt("short", 10), "short");
  EXPECT_EQ(Excerpt("0123456789abc", 10), "0123456789... (13 bytes)");
  // The euro sign (3 bytes) does not fit whole in the last two bytes.
  EXPECT_EQ(Excerpt("12345678\xe2\x82\xac", 10), "12345678... (11 bytes)");
  // The limit counts the text's bytes, not the escapes written for them.
  EXPECT_EQ(Excerpt(std::string(300, '\x07')).size(), kExcerptBytes * 4 + std::string("... (300 bytes)").size());
}

}  // namespace
}  // namespace engine
