/*
 * Pins down the fixed-point results of FixedVector and FixedMath to the raw unit, along with the
 * float variants and easing curves. Expected values are written as raw numbers, 2048 to the unit,
 * so a change in rounding or in an edge comparison shows up as a failure. The vector tests need no
 * setup, and the FixedMath tests call const methods on the shared instance, so their order does
 * not matter.
 */
#include "game/battle/core/FixedVector.h"

#include <gtest/gtest.h>

#include "game/battle/core/FixedMath.h"

namespace game {
namespace {

Fixed Raw(int64_t raw) { return Fixed::FromRaw(raw); }
// Value(3) is raw 6144. The product is widened to 64 bits first, since 32 bits would overflow from
// n = 1048576 on.
Fixed Value(int32_t n) { return Fixed::FromRaw(int64_t{n} * 2048); }
FixedVector Vec(int64_t x, int64_t y) { return FixedVector::Create(Raw(x), Raw(y)); }

TEST(FixedVectorTest, ConvertsThroughTheGroundPlane) {
  const FixedVector v = FixedVector::FromVector3({1.5f, 7.0f, -2.25f});
  EXPECT_EQ(v, Vec(3072, -4608));  // the height is dropped
  EXPECT_EQ(v.ToVector3().x, 1.5f);
  EXPECT_EQ(v.ToVector3().y, 0.0f);
  EXPECT_EQ(v.ToVector3().z, -2.25f);
  EXPECT_EQ(v.ToVector3AtHeight(3.0f).y, 3.0f);
  EXPECT_EQ(v.ToString(), "(1.5, -2.25)");
  // 1.9999 * 2048 is about 4095.8, and both signs drop the fraction toward zero; rounding down
  // would give -4096 for y.
  EXPECT_EQ(FixedVector::FromFloats(1.9999f, -1.9999f), Vec(4095, -4095));
}

TEST(FixedVectorTest, LengthsAndNormalizing) {
  const FixedVector v = FixedVector::Create(Value(3), Value(4));
  EXPECT_EQ(v.SqrMagnitude(), Value(25));
  EXPECT_EQ(v.Magnitude(), Value(5));
  EXPECT_EQ(FixedVector::Distance(FixedVector::Create(Value(1), Value(1)), FixedVector::Create(Value(4), Value(5))),
            Value(5));

  // 3/5 and 4/5 truncate: raw 1228.8 and 1638.4.
  EXPECT_EQ(v.Normalized(), Vec(1228, 1638));
  FixedVector n = v;
  n.Normalize();
  EXPECT_EQ(n, Vec(1228, 1638));

  FixedVector zero = FixedVector::Zero;
  zero.Normalize();
  EXPECT_EQ(zero, FixedVector::Zero);
  EXPECT_EQ(FixedVector::Zero.Normalized(), FixedVector::Zero);
}

TEST(FixedVectorTest, ArithmeticIsComponentWise) {
  const FixedVector a = Vec(2048, -1024);
  const FixedVector b = Vec(1024, 4096);
  EXPECT_EQ(FixedVector::Add(a, b), Vec(3072, 3072));
  EXPECT_EQ(FixedVector::Subtract(a, b), Vec(1024, -5120));
  EXPECT_EQ(FixedVector::Scale(a, Value(3)), Vec(6144, -3072));
  // Raw 1024 is one half: x goes from 2048 halfway to 1024, y from -1024 halfway to 4096, and both
  // meet at 1536.
  EXPECT_EQ(FixedVector::Lerp(a, b, Raw(1024)), Vec(1536, 1536));
  EXPECT_TRUE(FixedVector::NotEqual(a, Vec(2048, -1023)));
  EXPECT_TRUE(FixedVector::IsEqual(a, Vec(2048, -1024)));
}

TEST(FixedMathTest, WithinRangeTestsTheBoxBeforeTheCircle) {
  const FixedMath& m = FixedMath::Instance();
  const Fixed limit = Value(10);
  // Far above the squared distance of about 100 in the cases that use it, so only the box can
  // reject them.
  const Fixed huge = Value(1000000);
  struct Case {
    int64_t dx, dy;
    Fixed rangeSquared;
    bool within;
  };
  // Both edges are inclusive: an offset of (10, 10) touches two sides of the box, and its squared
  // distance of 200 passes with a limit of exactly 200 but fails with 100.
  const Case cases[] = {
      {0, 0, Value(100), true},
      {10 * 2048, 0, Value(100), true},   // on the edge
      {10 * 2048 + 1, 0, huge, false},    // outside the box, though the circle admits it
      {-10 * 2048 - 1, 0, huge, false},
      {0, 10 * 2048 + 1, huge, false},
      {0, -10 * 2048 - 1, huge, false},
      {10 * 2048, 10 * 2048, Value(100), false},  // in the box, outside the circle
      {10 * 2048, 10 * 2048, Value(200), true},
  };
  // Both points are shifted by the same raw (5, -7), which must cancel out: only the difference
  // between them counts.
  for (const Case& c : cases) {
    // a is (dx, dy) away from b.
    EXPECT_EQ(m.WithinRange(Raw(c.dx + 5), Raw(c.dy - 7), Raw(5), Raw(-7), limit, c.rangeSquared), c.within)
        << c.dx << "," << c.dy;
  }
}

TEST(FixedMathTest, FalloffAndCircle) {
  const FixedMath& m = FixedMath::Instance();
  const Fixed limit = Value(10);
  const Fixed r2 = Value(100);
  EXPECT_EQ(m.Falloff(Value(3), Value(3), Value(3), Value(3), limit, r2), Value(1));
  EXPECT_EQ(m.Falloff(Value(10), Value(0), Value(0), Value(0), limit, r2), Fixed::Zero);  // exactly the range
  // The squared distance is 25 + 25 = 50 out of 100, so 1 - 0.5 leaves raw 1024.
  EXPECT_EQ(m.Falloff(Value(5), Value(5), Value(0), Value(0), limit, r2), Raw(1024));    // half the square
  // 121 is well inside the squared range of 1000, but 11 exceeds the limit of 10, so the box alone
  // gives zero.
  EXPECT_EQ(m.Falloff(Value(11), Value(0), Value(0), Value(0), limit, Value(1000)), Fixed::Zero);
  // The reverse case: 8 is inside the box, but 64 + 64 = 128 exceeds 100.
  EXPECT_EQ(m.Falloff(Value(8), Value(8), Value(0), Value(0), limit, r2), Fixed::Zero);
  // Distance and range are both zero here, and the centre must still get the full 1.
  EXPECT_EQ(m.Falloff(Value(0), Value(0), Value(0), Value(0), limit, Fixed::Zero), Value(1));

  EXPECT_TRUE(m.InCircle(Value(3), Value(4), Value(0), Value(0), Value(5)));
  // One raw step past 4 raises the squared distance from raw 51200 to 51208, enough to leave the
  // circle.
  EXPECT_FALSE(m.InCircle(Value(3), Raw(4 * 2048 + 1), Value(0), Value(0), Value(5)));

  EXPECT_TRUE(m.WithinRangeFloat(3.0f, 4.0f, 0.0f, 0.0f, 5.0f, 25.0f));
  // 5.5 squared is 30.25, below 100, so the box rejects this one.
  EXPECT_FALSE(m.WithinRangeFloat(5.5f, 0.0f, 0.0f, 0.0f, 5.0f, 100.0f));
  EXPECT_TRUE(m.InCircleFloat(-3.0f, 4.0f, 0.0f, 0.0f, 5.0f));
  EXPECT_FALSE(m.InCircleFloat(-3.0f, 4.01f, 0.0f, 0.0f, 5.0f));
}

TEST(FixedMathTest, EasingCurves) {
  using Curve = float (FixedMath::*)(float, float, float) const;
  struct Case {
    const char* name;
    Curve curve;
    float t;
    float value;  // from start 0 to end 8
  };
  // The values are shares of 8: InQuad at 0.5 gives 8 * 0.25 = 2, and InOutCubic at 0.25 gives 8 *
  // 4 * 0.015625 = 0.5. The in-out curves are sampled on both sides of 0.5, where their formula
  // changes.
  const Case cases[] = {
      {"InQuad", &FixedMath::EaseInQuad, 0.5f, 2.0f},
      {"OutQuad", &FixedMath::EaseOutQuad, 0.5f, 6.0f},
      {"InOutQuad", &FixedMath::EaseInOutQuad, 0.25f, 1.0f},
      {"InOutQuad", &FixedMath::EaseInOutQuad, 0.5f, 4.0f},
      {"InOutQuad", &FixedMath::EaseInOutQuad, 0.75f, 7.0f},
      {"InCubic", &FixedMath::EaseInCubic, 0.5f, 1.0f},
      {"OutCubic", &FixedMath::EaseOutCubic, 0.5f, 7.0f},
      {"InOutCubic", &FixedMath::EaseInOutCubic, 0.25f, 0.5f},
      {"InOutCubic", &FixedMath::EaseInOutCubic, 0.75f, 7.5f},
  };
  const FixedMath& m = FixedMath::Instance();
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ((m.*c.curve)(0.0f, 8.0f, c.t), c.value) << c.name << " " << c.t;
    // A start other than 0 shows that the second argument is the end value and not the distance to
    // cover, which would give 12 at t = 1.
    EXPECT_FLOAT_EQ((m.*c.curve)(2.0f, 10.0f, 0.0f), 2.0f) << c.name;
    EXPECT_FLOAT_EQ((m.*c.curve)(2.0f, 10.0f, 1.0f), 10.0f) << c.name;
  }
}

}  // namespace
}  // namespace game
