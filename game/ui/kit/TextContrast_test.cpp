// Coloured texts lightened only as far as they need to read on a fill.
#include "game/ui/kit/TextContrast.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Alpha is fixed at 1, which changes nothing in the ratio, as luminance uses only red, green and
// blue.
engine::Color Of(engine::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f}; }

// Runs each colour on both fills. Those marked kept must come back unchanged, and the others must
// land in a narrow band just above the least ratio.
TEST(TextContrastTest, ADimColourIsLightenedToReadAndAReadableOneIsKept) {
  const struct {
    const char* name;
    engine::Color colour;
    bool kept;
  } cases[] = {
      {"white", {1, 1, 1, 1}, true},
      {"a pale yellow", {1.0f, 0.95f, 0.6f, 1}, true},
      {"a grade's purple", {0.64f, 0.37f, 0.93f, 1}, false},
      {"a grade's red", {0.93f, 0.25f, 0.22f, 0.5f}, false},
      {"grey", {0.5f, 0.5f, 0.5f, 1}, false},
      {"black", {0, 0, 0, 1}, false},
  };
  for (engine::Color32 fill : {TextContrast::kPanelFill, TextContrast::kInsetFill}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const engine::Color shown = TextContrast::ReadableOn(c.colour, fill);
      const float ratio = TextContrast::Ratio(shown, Of(fill));
      EXPECT_GE(ratio, TextContrast::kLeast);
      EXPECT_EQ(shown.a, c.colour.a) << "its alpha kept";
      if (c.kept) {
        EXPECT_EQ(shown.r, c.colour.r);
        EXPECT_EQ(shown.b, c.colour.b);
        continue;
      }
      // The search aims at 4.6, a little over the least of 4.5, so a result of 4.7 or more would
      // mean it went too far toward white.
      EXPECT_LT(ratio, TextContrast::kLeast + 0.2f) << "no lighter than it needs";
      // Its hue kept: the channels keep their order.
      EXPECT_EQ(shown.r >= shown.b, c.colour.r >= c.colour.b);
    }
  }
}

TEST(TextContrastTest, TheRatioRunsFromOneToTwentyOne) {
  // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21.
  EXPECT_NEAR(TextContrast::Ratio({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0f, 0.01f);
  EXPECT_NEAR(TextContrast::Ratio({0.3f, 0.4f, 0.5f, 1}, {0.3f, 0.4f, 0.5f, 1}), 1.0f, 0.001f);
}

}  // namespace
}  // namespace game
