/*
 * Checks Fixed on raw values, so that a result off by a single 1/2048 fails. Loops over SampleRaws
 * compare multiplication, division and rounding with a separate integer or __int128 calculation,
 * and case tables fix results the loops leave out, such as wrapped products, zero divisors and
 * saturated conversions. The square root is handled the same way, against an integer-corrected
 * root up to 2048.0 and by table elsewhere.
 */
#include "game/core/Fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace game {
namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

Fixed Raw(int64_t raw) { return Fixed::FromRaw(raw); }

// Raw values around the interesting boundaries of the 11-bit fraction, plus a
// few large ones.
std::vector<int64_t> SampleRaws() {
  // 33554431 and 34359738367 are 2^25 - 1 and 2^35 - 1, which float rounds up to the power of two.
  // The rounding functions then see a remainder of -1 on a positive value and must step back down.
  std::vector<int64_t> raws = {0, 1, 2, 3, 1000, 1023, 1024, 1025, 2047, 2048, 2049, 3000, 4095, 4096,
                               5119, 5120, 5121, 123456, 9999999, 33554431, int64_t{1} << 31,
                               int64_t{1} << 34, 34359738367};
  // The size is taken first because the loop appends to the same vector. Zero ends up in the list
  // twice.
  const size_t n = raws.size();
  for (size_t i = 0; i < n; ++i) raws.push_back(-raws[i]);
  return raws;
}

TEST(FixedTest, FromFloatTruncatesAndSaturates) {
  struct Case {
    float x;
    int64_t raw;
  };
  // 1.9999 * 2048 is about 4095.8 and 0.01 * 2048 is 20.48; both lose their fraction.
  const Case cases[] = {
      {1.0f, 2048},      {0.5f, 1024},      {100.0f, 204800}, {1.9999f, 4095},   {-1.9999f, -4095},
      {0.0004f, 0},      {-0.0001f, 0},     {0.01f, 20},      {-0.0f, 0},        {kNaN, 0},
      {kInf, kMax64},    {-kInf, kMin64},   {1e30f, kMax64},  {-1e30f, kMin64},
      // 2^52 * 2048 = 2^63 is just past the top; 2^51 * 2048 fits exactly.
      {4503599627370496.0f, kMax64},        {2251799813685248.0f, int64_t{1} << 62},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fixed::FromFloat(c.x).Raw(), c.raw) << c.x;
    // Starts from 99, a raw value no case expects, so a SetFloat that stored nothing would fail.
    Fixed f = Raw(99);
    f.SetFloat(c.x);
    EXPECT_EQ(f.Raw(), c.raw) << c.x;
  }
}

TEST(FixedTest, ToFloatRoundsRawToNearestFloat) {
  EXPECT_EQ(Raw(2048).ToFloat(), 1.0f);
  EXPECT_EQ(Raw(1).ToFloat(), 1.0f / 2048.0f);
  EXPECT_EQ(Raw(-4608).ToFloat(), -2.25f);
  // 2^24 + 1 is not a float: it rounds to 2^24 before the scaling.
  EXPECT_EQ(Raw((int64_t{1} << 24) + 1).ToFloat(), 8192.0f);
  // INT64_MAX becomes 2^63 as a float, and 2^63 / 2048 is 2^52.
  EXPECT_EQ(Raw(kMax64).ToFloat(), 4503599627370496.0f);  // 2^52
  EXPECT_EQ(Raw(-4608).ToString(), "-2.25");
}

// The exact product, by __int128, against the rule: zero stays zero, a
// non-zero product never becomes zero, otherwise truncate toward zero.
TEST(FixedTest, MultiplyMatchesExactProductRule) {
  const std::vector<int64_t> raws = SampleRaws();
  for (int64_t a : raws) {
    for (int64_t b : raws) {
      // 128 bits hold the product of any two int64 values, so the reference itself cannot wrap.
      const __int128 exact = static_cast<__int128>(a) * b;
      // Products outside 64 bits wrap in Fixed, which this rule does not model, so pairs such as
      // 2^31 * 2^34 are skipped; MultiplyCases has wrapping examples.
      if (exact > kMax64 || exact < kMin64) continue;
      int64_t expected;
      if (exact == 0) {
        expected = 0;
      } else if (exact > -2048 && exact < 2048) {
        expected = exact > 0 ? 1 : -1;
      } else {
        expected = static_cast<int64_t>(exact / 2048);
      }
      EXPECT_EQ(Fixed::Multiply(Raw(a), Raw(b)).Raw(), expected) << a << " * " << b;
    }
  }
}

TEST(FixedTest, MultiplyCases) {
  struct Case {
    int64_t a, b, raw;
  };
  // 3 * 1000 is 3000, and 3000 / 2048 truncates to 1. INT64_MIN * -1 wraps back to INT64_MIN
  // before the division by 2048.
  const Case cases[] = {
      {1, 1, 1},
      {-1, 1, -1},
      {1, 2048, 1},
      {3, 1000, 1},
      {2 * 2048, 3 * 2048, 6 * 2048},
      {-3072, 3072, -4608},  // -1.5 * 1.5 = -2.25
      {-2049, 1, -1},        // -2049 / 2048 truncates toward zero
      {0, kMax64, 0},
      // The product wraps in 64 bits: 2^62 * 4 is 0, INT64_MAX * 2 is -2.
      {int64_t{1} << 62, 4, 0},
      {kMax64, 2, -1},
      {kMin64, -1, kMin64 / 2048},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fixed::Multiply(Raw(c.a), Raw(c.b)).Raw(), c.raw) << c.a << " * " << c.b;
    EXPECT_EQ((Raw(c.a) * Raw(c.b)).Raw(), c.raw);
  }
}

TEST(FixedTest, DivideMatchesExactQuotient) {
  const std::vector<int64_t> raws = SampleRaws();
  for (int64_t a : raws) {
    for (int64_t b : raws) {
      // Integer division by zero is undefined for the reference; DivideCases covers that divisor.
      if (b == 0) continue;
      // The largest sample times 2048 is just under 2^46, so the 64-bit dividend in Fixed does not
      // wrap here and must agree with the exact quotient.
      const __int128 expected = static_cast<__int128>(a) * 2048 / b;  // truncates toward zero
      EXPECT_EQ(Fixed::Divide(Raw(a), Raw(b)).Raw(), static_cast<int64_t>(expected)) << a << " / " << b;
    }
  }
}

TEST(FixedTest, DivideCases) {
  struct Case {
    int64_t a, b, raw;
  };
  // 2048 * 2048 / 6144 is 682.67, cut to 682, or to -682 for the negative dividend. 2^53 shifted
  // by 11 is 2^64, which wraps to 0.
  const Case cases[] = {
      {2048, 6144, 682},  // 1.0 / 3.0
      {-2048, 6144, -682},
      {6 * 2048, 2 * 2048, 3 * 2048},
      {2048, 0, 0},
      {kMax64, 0, 0},
      {kMin64, 0, 0},
      {0, 0, 0},
      // The dividend shifts left in 64 bits: 2^52 << 11 wraps to INT64_MIN,
      // and INT64_MIN / -1 wraps back to INT64_MIN instead of trapping.
      {int64_t{1} << 52, -1, kMin64},
      {int64_t{1} << 53, 2048, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fixed::Divide(Raw(c.a), Raw(c.b)).Raw(), c.raw) << c.a << " / " << c.b;
    EXPECT_EQ((Raw(c.a) / Raw(c.b)).Raw(), c.raw);
  }
}

TEST(FixedTest, FloatProductAndQuotientSaturate) {
  struct Case {
    bool multiply;
    int64_t a;
    float x;
    int64_t raw;
  };
  // Products saturate at the int32 limits and quotients at the int64 limits: 2,048,000,000 * 2
  // stops at the int32 maximum, while 2048 / 0 is infinity and stops at the int64 maximum.
  const Case cases[] = {
      {true, 3072, 2.0f, 6144},
      {true, 1000000 * 2048LL, 2.0f, kMax32},
      {true, -1000000 * 2048LL, 2.0f, kMin32},
      {true, 2048, kNaN, 0},
      {true, 2048, kInf, kMax32},
      {true, 0, kInf, 0},  // 0 * inf is NaN
      {false, 6144, 2.0f, 3072},
      {false, 2048, 0.0f, kMax64},
      {false, -2048, 0.0f, kMin64},
      {false, 0, 0.0f, 0},
      {false, 2048, kNaN, 0},
      {false, 2048, kInf, 0},
      {false, kMax64, 0.5f, kMax64},
  };
  for (const Case& c : cases) {
    const Fixed r = c.multiply ? Fixed::MultiplyByFloat(Raw(c.a), c.x) : Fixed::DivideByFloat(Raw(c.a), c.x);
    EXPECT_EQ(r.Raw(), c.raw) << (c.multiply ? "mul " : "div ") << c.a << " " << c.x;
  }
}

// Floor division by 2048 in integers, for checking the float-based rounding.
int64_t FloorDiv(int64_t raw) { return raw >= 0 ? raw / 2048 : -((-raw + 2047) / 2048); }

TEST(FixedTest, RoundingMatchesIntegerReasoningWhileFloatIsExactEnough) {
  for (int64_t raw : SampleRaws()) {
    const int64_t floor = FloorDiv(raw);
    // Measured from the floor, so it is not negative even for negative values: raw -1 has floor -1
    // and rest 2047.
    const int64_t rest = raw - floor * 2048;  // 0..2047
    const int64_t ceil = rest > 0 ? floor + 1 : floor;
    // Exactly half rounds toward zero.
    int64_t round = rest > 1024 ? floor + 1 : floor;
    // For a negative half, toward zero means up: raw -5120 (-2.5) has floor -3 and rest 1024, and
    // rounds to -2.
    if (rest == 1024 && raw < 0) round = floor + 1;
    EXPECT_EQ(Raw(raw).FloorToInt(), floor) << raw;
    EXPECT_EQ(Raw(raw).CeilToInt(), ceil) << raw;
    EXPECT_EQ(Raw(raw).RoundToInt(), round) << raw;
  }
}

TEST(FixedTest, RoundingCases) {
  struct Case {
    int64_t raw;
    int32_t round, ceil, floor;
  };
  // For INT64_MAX the whole part is already the int32 maximum and the remainder is still positive,
  // so the step up has to hold at the limit.
  const Case cases[] = {
      {5120, 2, 3, 2},     // 2.5
      {5121, 3, 3, 2},     // 2.5 + raw 1
      {-5120, -2, -2, -3},  // -2.5
      {-5121, -3, -2, -3},
      {819, 0, 1, 0},      // 0.4
      {4096, 2, 2, 2},
      {4097, 2, 3, 2},
      {-1024, 0, 0, -1},   // -0.5
      {5939, 3, 3, 2},     // 2.9
      // Beyond the int32 range the conversion saturates and stays there.
      {kMax64, kMax32, kMax32, kMax32},
      {kMin64, kMin32, kMin32, kMin32},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Raw(c.raw).RoundToInt(), c.round) << c.raw;
    EXPECT_EQ(Raw(c.raw).CeilToInt(), c.ceil) << c.raw;
    EXPECT_EQ(Raw(c.raw).FloorToInt(), c.floor) << c.raw;
  }
  // Ties two raws of the table to their decimals: 0.4 * 2048 is 819.2 and 2.9 * 2048 is 5939.2.
  EXPECT_EQ(Fixed::FromFloat(0.4f).Raw(), 819);
  EXPECT_EQ(Fixed::FromFloat(2.9f).Raw(), 5939);
}

// Up to 2048.0 (from raw 21) the root is the exact floor of sqrt(x * 2048).
TEST(FixedTest, SqrtIsExactFloorOfRootUpTo2048) {
  // 21 is the first raw whose starting bound 10 * x lies above the root: 210 squared is 44100
  // against a target of 43008, while for raw 20 it is 40000 against 40960.
  for (int64_t x = 21; x <= 0x400000; x += 997) {
    const int64_t target = x * 2048;
    // The double result is only a first guess; the two loops settle it in integers, so the check
    // does not depend on how sqrt rounds.
    int64_t root = static_cast<int64_t>(std::sqrt(static_cast<double>(target)));
    while (root * root > target) --root;
    while ((root + 1) * (root + 1) <= target) ++root;
    ASSERT_EQ(Fixed::Sqrt(Raw(x)).Raw(), root) << x;
  }
}

TEST(FixedTest, SqrtCases) {
  struct Case {
    int64_t x, raw;
  };
  // For 0x400001 the search cuts s / 4096 down to 45, and 93206 is the largest number whose
  // product with 45 does not exceed x. The exact floor would be 92681.
  const Case cases[] = {
      {0, 0},
      {1, 9},  // below raw 21 the search yields 10 * x - 1
      {2, 19},
      {20, 199},
      {21, 207},
      {8192, 4096},  // 4.0 -> 2.0
      {0x400000, 92681},
      // Above 2048.0 the search approximates.
      {0x400001, 93206},
      {2048000000, 2048000},  // 1e6 -> 1000.0
      {1000000000000, 45255011},
      {4882812500000000000, 99999999999},
      // The bound search stops at 10^11, so the top of the range ends too.
      {4882812500000000001, 99999999999},
      {kMax64, 99999999999},
      // Negative arguments give 0.
      {-1, 0},
      {-8192, 0},
      {kMin64, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Fixed::Sqrt(Raw(c.x)).Raw(), c.raw) << c.x;
}

TEST(FixedTest, ComparisonsAndWrappingOperations) {
  EXPECT_TRUE(Fixed::EqualsInt(Raw(4096), 2));
  EXPECT_FALSE(Fixed::EqualsInt(Raw(4097), 2));
  EXPECT_TRUE(Fixed::NotEqualsInt(Raw(-4096), 2));
  // Widened before multiplying, as INT32_MIN * 2048 does not fit in 32 bits.
  EXPECT_TRUE(Fixed::EqualsInt(Raw(int64_t{kMin32} * 2048), kMin32));
  // 0.0004 converts to raw 0 before comparing.
  EXPECT_TRUE(Fixed::GreaterThanFloat(Raw(1), 0.0004f));
  EXPECT_TRUE(Fixed::LessOrEqualFloat(Raw(0), 0.0004f));
  // 1.9999 also converts to raw 4095, so the two sides are equal.
  EXPECT_TRUE(Fixed::GreaterOrEqualFloat(Raw(4095), 1.9999f));
  EXPECT_FALSE(Fixed::LessThanFloat(Raw(4095), 1.9999f));
  EXPECT_TRUE(Fixed::LessThan(Raw(-1), Raw(0)));
  EXPECT_TRUE(Raw(-1) < Raw(0));

  EXPECT_EQ(Fixed::Add(Raw(kMax64), Raw(1)).Raw(), kMin64);
  EXPECT_EQ(Fixed::Subtract(Raw(kMin64), Raw(1)).Raw(), kMax64);
  // INT64_MIN has no positive counterpart, so negating it wraps to itself and Abs returns a
  // negative number.
  EXPECT_EQ(Fixed::Negate(Raw(kMin64)).Raw(), kMin64);
  EXPECT_EQ(Fixed::Abs(Raw(kMin64)).Raw(), kMin64);
  EXPECT_EQ(Fixed::Abs(Raw(-5)).Raw(), 5);
  EXPECT_EQ(Fixed::AddFloat(Raw(1), 1.0f).Raw(), 2049);
  // 1.9999 becomes raw 4095 before the subtraction: 1 - 4095 = -4094.
  EXPECT_EQ(Fixed::SubtractFloat(Raw(1), 1.9999f).Raw(), -4094);

  EXPECT_EQ(Fixed::Clamp(Raw(5), Raw(10), Raw(20)).Raw(), 10);
  EXPECT_EQ(Fixed::Clamp(Raw(25), Raw(10), Raw(20)).Raw(), 20);
  // t is not clamped: 1.0 + (3.0 - 1.0) * 1.5 = 4.0.
  EXPECT_EQ(Fixed::Lerp(Raw(2048), Raw(6144), Raw(3072)).Raw(), 8192);
}

}  // namespace
}  // namespace game
