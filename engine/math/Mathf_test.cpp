/*
 * Checks the scalar maths helpers and the saturating float-to-integer conversions against tables
 * of worked results. The table tests loop over rows of inputs and expected values and stream the
 * input into the failure message, so a failing row can be found. Integers and special values are
 * compared exactly, simple float results within a few units in the last place, and the spring
 * within an absolute bound. The tests share constants but no mutable state, so they can run in any
 * order.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/math/Convert.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A row gives one double and its result in both widths. 3e9 shows the difference: it saturates at
// 32 bits but fits in 64.
TEST(MathConvert, SaturatesAndTruncates) {
  struct Case {
    double in;
    int32_t out32;
    int64_t out64;
  };
  const Case cases[] = {
      {std::nan(""), 0, 0},
      {kInf, INT32_MAX, INT64_MAX},
      {-kInf, INT32_MIN, INT64_MIN},
      {3e9, INT32_MAX, 3000000000},
      {-3e9, INT32_MIN, -3000000000},
      {1e19, INT32_MAX, INT64_MAX},
      {-1e19, INT32_MIN, INT64_MIN},
      {2147483647.0, INT32_MAX, 2147483647},
      {-2147483648.0, INT32_MIN, -2147483648LL},
      {2.9, 2, 2},
      {-2.9, -2, -2},  // toward zero, like a cast
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaturateToInt32(c.in), c.out32) << c.in;
    EXPECT_EQ(SaturateToInt64(c.in), c.out64) << c.in;
  }
  EXPECT_EQ(SaturateToInt32(kNaN), 0);
  EXPECT_EQ(SaturateToInt32(3e9f), INT32_MAX);
  EXPECT_EQ(SaturateToInt64(-kInf), INT64_MIN);
  // The largest float below 2^63 still converts exactly.
  EXPECT_EQ(SaturateToInt64(9223371487098961920.0f), 9223371487098961920LL);
}

// Ties such as 0.5 and 2.5 go to the even neighbour, 0 and 2. For -0.5 Round gives -0.0f, which
// still matches the expected 0.0f because the two zeros compare equal.
TEST(MathScalar, RoundingIsHalfToEven) {
  struct Case {
    float in;
    int32_t rounded;
  };
  const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                        {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.rounded) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.rounded)) << c.in;
  }
  EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
  EXPECT_EQ(Mathf::RoundToInt(3e9f), INT32_MAX);
  EXPECT_EQ(Mathf::CeilToInt(-kInf), INT32_MIN);
  EXPECT_EQ(Mathf::CeilToInt(1.1f), 2);
  EXPECT_EQ(Mathf::CeilToInt(-1.9f), -1);
  EXPECT_EQ(Mathf::FloorToInt(-1.1f), -2);
  EXPECT_EQ(Mathf::FloorToInt(kNaN), 0);
}

TEST(MathScalar, RepeatPingPongDeltaAngleLerpAngle) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // Repeat has period length, PingPong twice that. For t = 4 and length 3, Repeat gives 4 - 1 * 3
  // = 1, while PingPong wraps 4 within 6 and folds it to 3 - |4 - 3| = 2. Floor rounds downward,
  // so t = -1 repeats to 2 instead of staying negative.
  const Case wraps[] = {
      {0.0f, 3.0f, 0.0f, 0.0f},  {2.0f, 3.0f, 2.0f, 2.0f},  {3.0f, 3.0f, 0.0f, 3.0f},
      {4.0f, 3.0f, 1.0f, 2.0f},  {7.0f, 3.0f, 1.0f, 1.0f},  {-1.0f, 3.0f, 2.0f, 1.0f},
      {-4.5f, 3.0f, 1.5f, 1.5f}, {370.0f, 360.0f, 10.0f, 350.0f},
  };
  for (const Case& c : wraps) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
  }

  struct AngleCase {
    float a, b, delta, halfway;
  };
  // The halfway value is a + delta / 2, unwrapped: from 350 to 10 the delta is 20, so it is 360,
  // not 0. A difference of exactly 180 keeps its positive sign.
  const AngleCase angles[] = {
      {0.0f, 90.0f, 90.0f, 45.0f},    {350.0f, 10.0f, 20.0f, 360.0f}, {10.0f, 350.0f, -20.0f, 0.0f},
      {0.0f, 180.0f, 180.0f, 90.0f},  {0.0f, 190.0f, -170.0f, -85.0f}, {720.0f, 0.0f, 0.0f, 720.0f},
      {-90.0f, 90.0f, 180.0f, 0.0f},
  };
  for (const AngleCase& c : angles) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.delta) << c.a << " -> " << c.b;
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(c.a, c.b, 0.5f), c.halfway) << c.a << " -> " << c.b;
  }
  // LerpAngle clamps t; the result is not wrapped into 0..360.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
}

TEST(MathScalar, InterpolationAndMoves) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // The remaining arc of 20 degrees is within the step of 50, so the target comes back as given:
  // 10, not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
  // The eased fraction is 0.25^2 * (3 - 2 * 0.25) = 0.15625 of the range.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp01(kInf), 1.0f);
  EXPECT_THROW(Mathf::Abs(INT32_MIN), std::overflow_error);
  EXPECT_EQ(Mathf::Abs(-7), 7);
}

TEST(MathScalar, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 4.0f));
  // The tolerance here is 1e-6 * 1e-30 = 1e-36, far below the difference, so a tiny value is not
  // taken for zero.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathScalar, SmoothDamp) {
  // Hand computed from the spring: omega = 2 / smoothTime, x = omega * dt,
  // k = 1 / (1 + x + 0.48 x^2 + 0.235 x^3) = 0.818947161529 for x = 0.2.
  struct Case {
    float current, target, velocity, smoothTime, maxSpeed, dt;
    float output, velocityAfter;
  };
  const Case cases[] = {
      // change -10, temp -2: output = 10 - 12k, velocity = 4k.
      {0.0f, 10.0f, 0.0f, 1.0f, Mathf::Infinity, 0.1f, 0.17263406f, 3.27578865f},
      // Mirror image.
      {10.0f, 0.0f, 0.0f, 1.0f, Mathf::Infinity, 0.1f, 9.82736594f, -3.27578865f},
      // Speed limit 1 clamps the change to -1: output = 1 - 1.2k, velocity = 0.4k.
      {0.0f, 10.0f, 0.0f, 1.0f, 1.0f, 0.1f, 0.01726341f, 0.32757886f},
      // A step that would overshoot stops on the target, at rest.
      {9.99f, 10.0f, 100.0f, 1.0f, Mathf::Infinity, 0.1f, 10.0f, 0.0f},
      // At rest on the target with a zero step: stays, no NaN velocity.
      {5.0f, 5.0f, 0.0f, 1.0f, Mathf::Infinity, 0.0f, 5.0f, 0.0f},
  };
  for (const Case& c : cases) {
    // SmoothDamp writes the new velocity through its reference, so each row works on a copy and
    // the table stays const.
    float velocity = c.velocity;
    float output = Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
    EXPECT_NEAR(output, c.output, 1e-5f) << c.current << " -> " << c.target;
    EXPECT_NEAR(velocity, c.velocityAfter, 1e-5f) << c.current << " -> " << c.target;
  }

  // The angle form goes the short way round: from 350 toward 10 means upward.
  float velocity = 0.0f;
  // The target is taken as 370, which makes the change -20 and the result about 350.35.
  float angle = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_NEAR(angle, 350.0f + 20.0f * (1.0f - 1.2f * 0.818947161f), 1e-4f);
  EXPECT_GT(velocity, 0.0f);

  // Repeated steps converge without ever passing the target.
  float current = 0.0f;
  velocity = 0.0f;
  for (int i = 0; i < 200; ++i) {
    current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 30.0f);
    // ASSERT ends the test at the first overshoot, where EXPECT could report the same failure on
    // many later steps.
    ASSERT_LE(current, 10.0f);
  }
  EXPECT_NEAR(current, 10.0f, 1e-3f);
}

TEST(MathScalar, PowersOfTwo) {
  struct Case {
    int32_t value;
    bool isPower;
    int32_t next;
    int32_t closest;
  };
  // 3 and 6 lie midway between two powers and go up, to 4 and 8; 5 is nearer to 4 than to 8.
  const Case cases[] = {
      {0, false, 0, 0},    {1, true, 1, 1},       {2, true, 2, 2},         {3, false, 4, 4},
      {5, false, 8, 4},    {6, false, 8, 8},      {1000, false, 1024, 1024}, {-4, false, 0, 0},
      {1 << 30, true, 1 << 30, 1 << 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
  }
  // The nearer power, 2^31, does not fit in int32_t, so the largest one that fits is expected.
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(INT32_MAX), 1 << 30);
}

}  // namespace
}  // namespace engine
