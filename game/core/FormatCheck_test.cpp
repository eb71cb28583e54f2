// Texts formatted only when their placeholders match the arguments.

#include "game/core/FormatCheck.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(FormatCheckTest, OnlyABalancedMatchingCountFormats) {
  struct Case {
    const char* text;
    int32_t count;
    const char* withTwo;  // FormatIfMatching with (7, "x")
    const char* upToTwo;  // FormatUpTo with (7, "x") and limit 2
  } cases[] = {
      {"none", -1, "none", "none"},
      {"a {0}", 1, "a {0}", "a 7"},
      {"{0} of {1}", 2, "7 of x", "7 of x"},
      {"{0} {1} {2}", 3, "{0} {1} {2}", "{0} {1} {2}"},
      {"{0} {1", -1, "{0} {1", "{0} {1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatCheck::CountPlaceholders(c.text), c.count);
    EXPECT_EQ(FormatCheck::FormatIfMatching(c.text, {7, "x"}), c.withTwo);
    EXPECT_EQ(FormatCheck::FormatUpTo(c.text, {7, "x"}, 2), c.upToTwo);
  }
}

}  // namespace
}  // namespace game
