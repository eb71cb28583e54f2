/*
 * Checks number parsing and printing through tables of inputs with their expected outcomes.
 * Parsing tests compare both the returned flag and the stored value, since a failed parse must
 * also store zero. Floating-point results go through ExpectSameDouble or a bit comparison where
 * the sign of zero matters. The last test joins both directions, printing each value and reading
 * the text back.
 */
#include "engine/text/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The rows sit on both sides of each int32 limit. The row of 23 nines does not even fit the 64-bit
// magnitude, so it fails in the conversion itself rather than in the range check. Spaces pass
// around the number but not after the sign.
TEST(NumberTextTest, ParseInt32) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
      {"-2147483649", false, 0},
      {"99999999999999999999999", false, 0},
      {" 42 ", true, 42},
      {"\t+7\r\n", true, 7},
      {"-0", true, 0},
      {"00012", true, 12},
      {"12a", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"1 2", false, 0},
      {"- 1", false, 0},
      {"+-1", false, 0},
      {"1.0", false, 0},
      {"0x10", false, 0},
      {"1,000", false, 0},
  };
  for (const Case& c : cases) {
    // Starting from 99 shows that a failing parse really writes 0 instead of leaving the variable
    // alone.
    std::int32_t value = 99;
    EXPECT_EQ(TryParseInt32(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

// 9223372036854775808 still fits the unsigned magnitude and is refused by the limit for positive
// values, while the same digits after a '-' are the minimum. 18446744073709551616 is 2^64, one
// past what the magnitude can hold.
TEST(NumberTextTest, ParseInt64) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t value;
  };
  const Case cases[] = {
      {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
      {"9223372036854775808", false, 0},
      {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
      {"-9223372036854775809", false, 0},
      {"18446744073709551616", false, 0},
      {" -1234567890123 ", true, -1234567890123},
      {"2147483648", true, 2147483648LL},
      {"12a", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    std::int64_t value = 99;
    EXPECT_EQ(TryParseInt64(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

// Compares bit patterns, so -0 and NaN are checked too.
void ExpectSameDouble(double actual, double expected, const char* text) {
  // NaN has many bit patterns, so any of them is accepted; for other values == would let -0 pass
  // as 0, which the bit comparison does not.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << text;
  } else {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << text << " gave " << actual;
  }
}

// The table covers both ends of the range: a value too small succeeds with a zero that keeps its
// sign, a value too large fails with plain 0. "0e999999" succeeds because zero digits stay zero
// whatever the exponent. In "1e" and "1e+" the 'e' has no digit after it and counts as trailing
// text.
TEST(NumberTextTest, ParseDouble) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"1e5", true, 1e5},
      {"1E5", true, 1e5},
      {"1e+5", true, 1e5},
      {"2.5e-3", true, 2.5e-3},
      {".5", true, 0.5},
      {"5.", true, 5.0},
      {"1.e5", true, 1e5},
      {"-.5", true, -0.5},
      {"-0.25", true, -0.25},
      {"+1.5", true, 1.5},
      {" \t3.25\n ", true, 3.25},
      {"0.1", true, 0.1},
      {"007", true, 7.0},
      {"-0", true, -0.0},
      {"123456789012345678901234567890", true, 1.2345678901234568e29},
      {"4.9e-324", true, 4.9e-324},  // smallest subnormal
      {"1e-400", true, 0.0},         // underflow reads as zero
      {"-1e-400", true, -0.0},
      {"1e400", false, 0.0},  // overflow fails
      {"-1e400", false, 0.0},
      {"0e999999", true, 0.0},
      {"Infinity", true, kInf},
      {" -Infinity ", true, -kInf},
      {"NaN", true, std::numeric_limits<double>::quiet_NaN()},
      {"", false, 0.0},
      {" ", false, 0.0},
      {".", false, 0.0},
      {"-", false, 0.0},
      {"e5", false, 0.0},
      {"1e", false, 0.0},
      {"1e+", false, 0.0},
      {"1.2.3", false, 0.0},
      {"1,000", false, 0.0},  // separators only on request
      {"1 000", false, 0.0},
      {"- 1", false, 0.0},
      {"--1", false, 0.0},
      {"1e5x", false, 0.0},
      {"0x10", false, 0.0},
      {"inf", false, 0.0},
      {"infinity", false, 0.0},
      {"nan", false, 0.0},
      {"+NaN", false, 0.0},
  };
  for (const Case& c : cases) {
    double value = 99;
    EXPECT_EQ(TryParseDouble(c.text, value), c.ok) << '"' << c.text << '"';
    ExpectSameDouble(value, c.value, c.text);
  }
}

// A comma is skipped only among integer digits that have already begun, so one in front, after the
// point or inside the exponent still fails.
TEST(NumberTextTest, ParseWithThousandsSeparatorsWhenAsked) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"1,234.5", true, 1234.5}, {"-1,000", true, -1000.0}, {"1,2,3", true, 123.0},  // group sizes are not
                                                                                     // checked
      {"1,000e3", true, 1e6},    {",5", false, 0.0},        {"1.2,3", false, 0.0},  {"1e1,0", false, 0.0},
  };
  for (const Case& c : cases) {
    double value = 99;
    EXPECT_EQ(TryParseDouble(c.text, value, {.allowThousands = true}), c.ok) << '"' << c.text << '"';
    ExpectSameDouble(value, c.value, c.text);
  }
}

// One variable is reused down the whole test, so the value left by one call is the starting value
// of the next.
TEST(NumberTextTest, ParseFloatRoundsToFloatAndRefusesOverflow) {
  float value = 0;
  EXPECT_TRUE(TryParseFloat("0.1", value));
  EXPECT_EQ(value, 0.1f);
  // 16777217 is 2^24 + 1, midway between the floats 16777216 and 16777218.
  EXPECT_TRUE(TryParseFloat("16777217", value));  // halfway: to even
  EXPECT_EQ(value, 16777216.0f);
  EXPECT_TRUE(TryParseFloat("3.4028235e38", value));
  EXPECT_EQ(value, std::numeric_limits<float>::max());
  // The variable still holds the float maximum here, so the 0 checked next proves that the failure
  // reset it.
  EXPECT_FALSE(TryParseFloat("3.5e38", value));  // fine as a double, not as a float
  EXPECT_EQ(value, 0.0f);
  // The stored 0 looks the same as after the failure above; the returned true is what tells
  // underflow from overflow.
  EXPECT_TRUE(TryParseFloat("1e-50", value));
  EXPECT_EQ(value, 0.0f);
  EXPECT_TRUE(TryParseFloat("-Infinity", value));
  EXPECT_EQ(value, -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(TryParseFloat("2,500", value, {.allowThousands = true}));
  EXPECT_EQ(value, 2500.0f);
  EXPECT_FALSE(TryParseFloat("2,500", value));
}

// The digit count sets both the rounding and the switch to scientific notation: 123.456 with 2
// digits has exponent 2, which reaches the limit, and prints as 1.2E+02. The tie rows tell half
// away from zero from half to even, which would give 0.12 for 0.125 and 1234568 for 1234568.5.
TEST(NumberTextTest, FormatGDouble) {
  struct Case {
    double value;
    int digits;
    const char* expected;
  };
  const Case cases[] = {
      {1e15, 15, "1E+15"},
      {1e14, 15, "100000000000000"},
      {1e-5, 15, "1E-05"},
      {0.0001, 15, "0.0001"},
      {0.00012345, 15, "0.00012345"},
      {123456789.0, 7, "1.234568E+08"},
      {100, 15, "100"},
      {-0.0, 15, "0"},  // the old runtime dropped the sign of zero
      {0.0, 15, "0"},
      {1234567, 7, "1234567"},
      {12345678, 7, "1.234568E+07"},
      {9999999.5, 7, "1E+07"},  // rounding carries into a new digit
      {-1.5, 15, "-1.5"},
      {0.1 + 0.2, 15, "0.3"},
      {1.0 / 3.0, 15, "0.333333333333333"},
      {2.0 / 3.0, 7, "0.6666667"},
      {123.456, 2, "1.2E+02"},
      {1e100, 15, "1E+100"},
      {-1.5e-10, 15, "-1.5E-10"},
      {1.7976931348623157e308, 15, "1.79769313486232E+308"},
      {4.9406564584124654e-324, 15, "4.94065645841247E-324"},
      {0.1, 17, "0.10000000000000001"},
      {123.0, 0, "123"},  // 0 digits: the default 15
      // Ties round away from zero, on the exact value...
      {0.125, 2, "0.13"},
      {1234568.5, 7, "1234569"},
      {-2.5, 1, "-3"},
      // ...after the value was first rounded to 15 digits: 2.675 is stored
      // as 2.67499999999999982236431605997495353221893310546875.
      {2.675, 3, "2.68"},
      {std::numeric_limits<double>::quiet_NaN(), 15, "NaN"},
      {kInf, 15, "Infinity"},
      {-kInf, 7, "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatG(c.value, c.digits), c.expected) << "G" << c.digits << " of " << c.expected;
  }
}

// 16777216 has eight digits: seven are kept, 1.677722, and exponent 7 reaches the limit for
// scientific notation.
TEST(NumberTextTest, FloatAndDoubleDefaultToString) {
  struct FloatCase {
    float value;
    const char* expected;
  };
  const FloatCase floats[] = {
      {0.3f, "0.3"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {100.0f, "100"},
      {1234567.0f, "1234567"},
      {16777216.0f, "1.677722E+07"},
      {1e-5f, "1E-05"},
      {-0.0f, "0"},
      {-12.75f, "-12.75"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
  };
  for (const FloatCase& c : floats) EXPECT_EQ(FloatToString(c.value), c.expected) << c.expected;
  // Nine digits go beyond the float default and bring out the stored value, 0.300000011920929,
  // rounded to 0.300000012; 0 digits falls back to seven, which hides it.
  EXPECT_EQ(FormatG(0.3f, 9), "0.300000012");
  EXPECT_EQ(FormatG(0.3f, 0), "0.3");

  EXPECT_EQ(DoubleToString(0.1), "0.1");
  EXPECT_EQ(DoubleToString(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(DoubleToString(1e15), "1E+15");
  // Widening to double keeps the float's error, and 15 digits are enough to show it.
  EXPECT_EQ(DoubleToString(static_cast<double>(0.3f)), "0.300000011920929");
}

// Unlike FormatG, nothing is rounded away: 0.1 + 0.2 keeps all 17 digits, and 16777216 keeps eight
// because 1.677722E+07 would read back as a different float. The smallest subnormals need one
// digit, as no other value lies nearer to 5E-324 or, for float, 1E-45.
TEST(NumberTextTest, RoundTripPrintsShortestTextThatReadsBack) {
  struct DoubleCase {
    double value;
    const char* expected;
  };
  const DoubleCase doubles[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {123456789012345678.0, "1.2345678901234568E+17"},
      {1e-5, "1E-05"},
      {-2.5, "-2.5"},
      {-0.0, "-0"},
      {4.9406564584124654e-324, "5E-324"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
      {kInf, "Infinity"},
  };
  for (const DoubleCase& c : doubles) {
    const std::string text = FormatRoundTrip(c.value);
    EXPECT_EQ(text, c.expected);
    double back = 0;
    // A text that cannot be read ends the test here, so the comparison below never runs on a
    // failed parse.
    ASSERT_TRUE(TryParseDouble(text, back)) << text;
    ExpectSameDouble(back, c.value, c.expected);
  }

  struct FloatCase {
    float value;
    const char* expected;
  };
  const FloatCase floats[] = {
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {1.0f / 3.0f, "0.33333334"},
      {1234567.0f, "1234567"},
      {16777216.0f, "1.6777216E+07"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {-0.0f, "-0"},
  };
  for (const FloatCase& c : floats) {
    const std::string text = FormatRoundTrip(c.value);
    EXPECT_EQ(text, c.expected);
    float back = 0;
    ASSERT_TRUE(TryParseFloat(text, back)) << text;
    // Comparing bits makes the -0 row meaningful, since -0 == 0 would hold even if the sign were
    // lost.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(c.value)) << text;
  }
}

}  // namespace
}  // namespace engine
