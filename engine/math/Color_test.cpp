/*
 * Checks the conversion between float and byte colours, then the constants, operators, blending
 * and approximate equality of Color. Conversions are implicit, so plain assignments between the
 * two types are what is under test.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Color32.h"

namespace engine {
namespace {

TEST(MathColor, ToBytesClampsAndRoundsHalfUp) {
  struct Case {
    float in;
    uint8_t out;
  };
  // 0.49 / 255 scales back to 0.49, and adding 0.5 gives 0.99, which truncates to 0; 0.51 gives
  // 1.01 and so 1.
  const Case cases[] = {
      {0.0f, 0},        {1.0f, 255},           {0.5f, 128},  // 127.5 rounds up
      {-3.0f, 0},       {7.0f, 255},           {1.0f / 255.0f, 1},
      {0.49f / 255.0f, 0}, {0.51f / 255.0f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    // The same input goes into the first and last channels.
    Color32 bytes = Color(c.in, 0.0f, 0.0f, c.in);
    EXPECT_EQ(bytes.r, c.out) << c.in;
    EXPECT_EQ(bytes.a, c.out) << c.in;
  }
  // Every byte survives the trip through a float colour.
  for (int v = 0; v < 256; ++v) {
    Color32 original{static_cast<uint8_t>(v), 0, 0, 255};
    Color asFloat = original;
    Color32 back = asFloat;
    ASSERT_EQ(back.r, v);
  }
  Color fromBytes = Color32(255, 0, 51, 0);
  // 51 / 255 is 0.2.
  EXPECT_EQ(fromBytes, Color(1.0f, 0.0f, 0.2f, 0.0f));
}

TEST(MathColor, ConstantsArithmeticAndLerp) {
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color().a, 0.0f);
  EXPECT_EQ(Color::clear.a, 0.0f);
  EXPECT_EQ(Color::grey, Color::gray);
  Color32 yellow = Color::yellow;
  EXPECT_EQ(yellow.g, 235);
  EXPECT_EQ(yellow.b, 4);

  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
  // Alpha stays 1 because both ends have alpha 1, whatever t is.
  EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::white, 2.0f), Color(2.0f, 2.0f, 2.0f, 1.0f));
  EXPECT_EQ(Color::red * Color(0.5f, 1.0f, 1.0f, 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(0.5f * Color::white, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::white / 2.0f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::red + Color::blue, Color(1.0f, 0.0f, 1.0f, 2.0f));
  EXPECT_EQ(Color::white - Color::red, Color(0.0f, 1.0f, 1.0f, 0.0f));
  // The tolerance lies between this difference of 0.01 and the 0.000001 accepted below.
  EXPECT_NE(Color::red, Color(1.0f, 0.0f, 0.0f, 0.99f));
  EXPECT_EQ(Color::red, Color(1.0f, 0.0f, 0.000001f, 1.0f));  // approximate
  // The three weights add up to 1, so white keeps full brightness.
  EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
  EXPECT_FLOAT_EQ(Color::green.grayscale(), 0.587f);
}

}  // namespace
}  // namespace engine
