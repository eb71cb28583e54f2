/*
 * Runs SafeFormat's public functions on good and bad formats and compares the texts they return. A
 * bad format must come back as an error text rather than as an exception. The last test uses a
 * client session and a log capture to check that such an error is logged only while development
 * output is on.
 */
#include "game/core/SafeFormat.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/log/Debug.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"

namespace game {
namespace {

// The literals convert implicitly, so their C++ types choose the argument kind and width: -1 is a
// four-byte int and gives eight hex digits, while uint8_t{255} gives ff before padding.
struct GoodCase {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

TEST(SafeFormatTest, FormatsGoodFormats) {
  const GoodCase cases[] = {
      {"no placeholders", {1}, "no placeholders"},
      {"{0} gold", {1250}, "1250 gold"},
      {"{1} of {0}", {"Ann", 3}, "3 of Ann"},
      {"{0}{0}", {7}, "77"},
      {"{{{0}}}", {5}, "{5}"},
      {"[{0,5}]", {42}, "[   42]"},
      {"[{0,-5}]", {42}, "[42   ]"},
      {"[{0 , 4 }]", {"ab"}, "[  ab]"},
      {"{0:D4}", {-42}, "-0042"},
      {"{0:X}", {-1}, "FFFFFFFF"},
      {"{0:x4}", {uint8_t{255}}, "00ff"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0:N}", {int64_t{-1234}}, "-1,234.00"},
      {"{0:F1}", {2.25}, "2.3"},  // half away from zero
      {"{0:F2}", {-0.001}, "0.00"},
      {"{0:N1}", {1234.56f}, "1,234.6"},
      {"{0}", {0.1f}, "0.1"},
      {"{0}", {1.0 / 3.0}, "0.333333333333333"},
      {"{0:G3}", {1234.5}, "1.23E+03"},
      {"{0}|{1}|{2}", {true, FormatArg{}, 'c'}, "True||c"},
      {"{0:whatever}", {"text"}, "text"},
      {"{0}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
      {"héllo {0,3}", {"é"}, "héllo   é"},  // width in UTF-16 units
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafeFormat::FormatArgs(c.format, c.args), c.expected) << c.format;
  }
}

TEST(SafeFormatTest, BadFormatsGiveErrorTextNamingTheFormat) {
  // These fail at different stages: "{0:0.00}" while the specifier is parsed, "{0:Z}" when the
  // integer rejects the letter, and "{0:F1{}" at the single brace inside the format string.
  const char* bad[] = {"{1}", "{0", "}", "x { 0}", "{-1}", "{0,}", "{0,-}", "{0:D2", "{0:Z}", "{0:0.00}",
                       "{0:F1{}", "{a}"};
  for (const char* format : bad) {
    std::string text = SafeFormat::Format(format, 3);
    EXPECT_NE(text.find(format), std::string::npos) << format << " -> " << text;
    EXPECT_EQ(text.rfind("[format error: ", 0), 0u) << format;
  }
  // The error names the cause.
  EXPECT_NE(SafeFormat::Format2("{2}", 1, 2).find("Index (zero based)"), std::string::npos);
  EXPECT_EQ(SafeFormat::Format3("{0}{1}{2}", 1, "b", 2.5), "1b2.5");
}

TEST(SafeFormatTest, ProviderFormHandlesMissingFormatAndArguments) {
  std::vector<FormatArg> args = {5};
  EXPECT_EQ(SafeFormat::FormatWithProvider(std::nullopt, &args), SafeFormat::kNoFormatText);
  EXPECT_EQ(SafeFormat::FormatWithProvider("a {0}", nullptr), std::string("a {0}").append(SafeFormat::kNoArgumentsText));
  EXPECT_EQ(SafeFormat::FormatWithProvider("a {0}", &args), "a 5");
  // A placeholder beyond the arguments gives the error text here too, with the format quoted in
  // it.
  EXPECT_NE(SafeFormat::FormatWithProvider("a {1}", &args).find("a {1}"), std::string::npos);
}

TEST(SafeFormatTest, BadFormatIsLoggedOnlyWithDevelopmentOutput) {
  ClientSession session;  // the development output goes off with it
  engine::LogCapture capture;
  SafeFormat::Format("{3}", 1);
  EXPECT_TRUE(capture.lines().empty());
  // The same failing call now has to add exactly one line, which names the format.
  DebugLog::SetEnabled(true);
  SafeFormat::Format("{3}", 1);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("{3}"));
}

}  // namespace
}  // namespace game
