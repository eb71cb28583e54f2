// The check before formatting: only a text with as many placeholders as
// arguments is formatted.

#include "game/core/CheckedFormat.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(CheckedFormatTest, OnlyATextWithOnePlaceholderPerArgumentIsFormatted) {
  const struct {
    const char* format;
    std::vector<FormatArg> args;
    const char* shown;
  } cases[] = {
      {"{0} of {1}", {3, 5}, "3 of 5"},
      {"{0} of {1} and {2}", {3, 5}, "{0} of {1} and {2}"},  // a third placeholder
      {"{0}", {3, 5}, "{0}"},                                // fewer placeholders than arguments
      {"{0 of {1}", {3, 5}, "{0 of {1}"},                    // openings and closings differ
      {"no placeholder", {}, "no placeholder"},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckedFormat::Format(c.format, c.args), c.shown) << c.format;
}

}  // namespace
}  // namespace game
