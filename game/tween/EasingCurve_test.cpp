/*
 * Checks the float curves against formulas evaluated separately in double, then pins down their
 * ends, the selector lookup and two helpers of TweenEngine. Cases() builds one row per curve,
 * holding selector, function and reference, and the first test walks all rows over several ranges
 * and fractions. The later tests use hand-worked numbers instead, for behaviour that a tolerance
 * would hide or that lies outside 0..1. The tests share no state and can run in any order.
 */
#include "game/tween/EasingCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "game/tween/TweenEngine.h"

namespace game {
namespace {

// Each curve written again in double precision from its textbook form.
using Reference = std::function<double(double s, double e, double t)>;

// The breakpoints and centres are written as fractions of 2.75, which shows where the rounded
// decimals in the float version come from: 1.5 / 2.75 = 0.54545.
double Bounce(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
  if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
  return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

// One row of the comparison. The selector is stored beside the function so that the lookup table
// can be checked as well as the formula.
struct CurveCase {
  EasingCurve curve;
  EasingFunction f;
  Reference reference;
};

// The lambdas are called after this function has returned, so they capture pi, b and b2 by value;
// a reference capture would dangle.
std::vector<CurveCase> Cases() {
  const double pi = M_PI;
  const double b = 1.70158;
  const double b2 = 1.70158 * 1.525;
  // Builds an in-out curve from its ease-in shape alone: the first half is the shape at half size,
  // the second the same turned about the midpoint. For the square at t = 0.75 that is 1 - 0.5 *
  // 0.25 = 0.875. The float versions spell out both halves, so a wrong constant in either one
  // shows up.
  auto inOut = [](auto in) {
    return [in](double s, double e, double t) {
      return t < 0.5 ? s + (e - s) * 0.5 * in(2 * t) : s + (e - s) * (1 - 0.5 * in(2 - 2 * t));
    };
  };
  auto pow = [](int n) { return [n](double u) { return std::pow(u, n); }; };
  return {
      {EasingCurve::Linear, &Easing::Linear,
       [](double s, double e, double t) { return s + (e - s) * std::clamp(t, 0.0, 1.0); }},
      {EasingCurve::Spring, &Easing::Spring,
       [pi](double s, double e, double t) {
         const double c = std::clamp(t, 0.0, 1.0);
         const double k = (c + std::sin(pi * c * (0.2 + 2.5 * c * c * c)) * std::pow(1 - c, 2.2)) * (1 + 1.2 * (1 - c));
         return s + (e - s) * k;
       }},
      {EasingCurve::QuadIn, &Easing::QuadIn, [](double s, double e, double t) { return s + (e - s) * t * t; }},
      {EasingCurve::QuadOut, &Easing::QuadOut,
       [](double s, double e, double t) { return s + (e - s) * (1 - (1 - t) * (1 - t)); }},
      {EasingCurve::QuadInOut, &Easing::QuadInOut, inOut(pow(2))},
      {EasingCurve::CubicIn, &Easing::CubicIn, [](double s, double e, double t) { return s + (e - s) * t * t * t; }},
      {EasingCurve::CubicOut, &Easing::CubicOut,
       [](double s, double e, double t) { return s + (e - s) * (1 - std::pow(1 - t, 3)); }},
      {EasingCurve::CubicInOut, &Easing::CubicInOut, inOut(pow(3))},
      {EasingCurve::QuartIn, &Easing::QuartIn, [](double s, double e, double t) { return s + (e - s) * std::pow(t, 4); }},
      {EasingCurve::QuartOut, &Easing::QuartOut,
       [](double s, double e, double t) { return s + (e - s) * (1 - std::pow(1 - t, 4)); }},
      {EasingCurve::QuartInOut, &Easing::QuartInOut, inOut(pow(4))},
      {EasingCurve::QuintIn, &Easing::QuintIn, [](double s, double e, double t) { return s + (e - s) * std::pow(t, 5); }},
      {EasingCurve::QuintOut, &Easing::QuintOut,
       [](double s, double e, double t) { return s + (e - s) * (1 - std::pow(1 - t, 5)); }},
      {EasingCurve::QuintInOut, &Easing::QuintInOut, inOut(pow(5))},
      {EasingCurve::SineIn, &Easing::SineIn,
       [pi](double s, double e, double t) { return s + (e - s) * (1 - std::cos(t * pi / 2)); }},
      {EasingCurve::SineOut, &Easing::SineOut,
       [pi](double s, double e, double t) { return s + (e - s) * std::sin(t * pi / 2); }},
      {EasingCurve::SineInOut, &Easing::SineInOut,
       [pi](double s, double e, double t) { return s + (e - s) * 0.5 * (1 - std::cos(pi * t)); }},
      {EasingCurve::ExpoIn, &Easing::ExpoIn,
       [](double s, double e, double t) { return s + (e - s) * std::pow(2, 10 * (t - 1)); }},
      {EasingCurve::ExpoOut, &Easing::ExpoOut,
       [](double s, double e, double t) { return s + (e - s) * (1 - std::pow(2, -10 * t)); }},
      {EasingCurve::ExpoInOut, &Easing::ExpoInOut,
       [](double s, double e, double t) {
         return t < 0.5 ? s + (e - s) * 0.5 * std::pow(2, 10 * (2 * t - 1))
                        : s + (e - s) * 0.5 * (2 - std::pow(2, -10 * (2 * t - 1)));
       }},
      {EasingCurve::CircIn, &Easing::CircIn,
       [](double s, double e, double t) { return s + (e - s) * (1 - std::sqrt(1 - t * t)); }},
      {EasingCurve::CircOut, &Easing::CircOut,
       [](double s, double e, double t) { return s + (e - s) * std::sqrt(1 - (t - 1) * (t - 1)); }},
      {EasingCurve::CircInOut, &Easing::CircInOut, inOut([](double u) { return 1 - std::sqrt(1 - u * u); })},
      {EasingCurve::BounceIn, &Easing::BounceIn,
       [](double s, double e, double t) { return s + (e - s) * (1 - Bounce(1 - t)); }},
      {EasingCurve::BounceOut, &Easing::BounceOut,
       [](double s, double e, double t) { return s + (e - s) * Bounce(t); }},
      {EasingCurve::BounceInOut, &Easing::BounceInOut,
       [](double s, double e, double t) {
         return t < 0.5 ? s + (e - s) * 0.5 * (1 - Bounce(1 - 2 * t)) : s + (e - s) * (0.5 + 0.5 * Bounce(2 * t - 1));
       }},
      {EasingCurve::BackIn, &Easing::BackIn,
       [b](double s, double e, double t) { return s + (e - s) * t * t * ((b + 1) * t - b); }},
      {EasingCurve::BackOut, &Easing::BackOut,
       [b](double s, double e, double t) {
         const double u = t - 1;
         return s + (e - s) * (u * u * ((b + 1) * u + b) + 1);
       }},
      {EasingCurve::BackInOut, &Easing::BackInOut,
       inOut([b2](double u) { return u * u * ((b2 + 1) * u - b2); })},
      {EasingCurve::ElasticIn, &Easing::ElasticIn,
       [pi](double s, double e, double t) {
         // Multiplying by t yields s or e here, matching the early returns of the float curve; the
         // sine formula would miss the start by 1/2048 of the distance.
         if (t == 0 || t == 1) return s + (e - s) * t;
         return s - (e - s) * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.075) * 2 * pi / 0.3);
       }},
      {EasingCurve::ElasticOut, &Easing::ElasticOut,
       [pi](double s, double e, double t) {
         if (t == 0 || t == 1) return s + (e - s) * t;
         return s + (e - s) * (1 + std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * pi / 0.3));
       }},
      {EasingCurve::ElasticInOut, &Easing::ElasticInOut,
       [pi](double s, double e, double t) {
         if (t == 0 || t == 1) return s + (e - s) * t;
         const double v = 2 * t - 1;
         if (v < 0) return s - (e - s) * 0.5 * std::pow(2, 10 * v) * std::sin((v - 0.075) * 2 * pi / 0.3);
         return s + (e - s) * (1 + 0.5 * std::pow(2, -10 * v) * std::sin((v - 0.075) * 2 * pi / 0.3));
       }},
  };
}

TEST(EasingCurveTest, EveryCurveMatchesAnIndependentDoubleEvaluation) {
  const auto cases = Cases();
  ASSERT_EQ(cases.size(), 32u);
  // Collects the function pointers, so a curve entered in two rows would leave fewer than 32.
  std::set<EasingFunction> distinct;
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(Easing::Name(c.curve));
    EXPECT_EQ(Easing::ForSelector(static_cast<int32_t>(c.curve)), c.f);
    distinct.insert(c.f);
    // A unit range, one that crosses zero and one that descends, so that a sign error in e - s
    // cannot pass.
    for (const auto& [s, e] : {std::pair{0.0f, 1.0f}, std::pair{-3.0f, 7.5f}, std::pair{100.0f, 40.0f}}) {
      // Steps of 1/40 land exactly on 0, 0.5 and 1, which covers both ends and the point where the
      // in-out curves change halves.
      for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        const double expected = c.reference(s, e, t);
        // Float error grows with the distance covered, so the allowance does too: 2e-5 for 0 to 1,
        // but 1.2e-3 for 100 to 40. The floor of 1 keeps short ranges from getting an allowance
        // that is too tight.
        const double tolerance = 2e-5 * std::max(1.0, std::fabs(static_cast<double>(e - s)));
        EXPECT_NEAR(c.f(s, e, t), expected, tolerance) << "s=" << s << " e=" << e << " t=" << t;
      }
    }
  }
  EXPECT_EQ(distinct.size(), 32u);  // one selector per curve
}

TEST(EasingCurveTest, EndsOfTheCurves) {
  // The exponential curves stop a fixed share short; elastic ends exactly.
  EXPECT_FLOAT_EQ(Easing::ExpoIn(0.0f, 1024.0f, 0.0f), 1.0f);
  // The range of 1024 makes the missing share a whole number: 1024 * (1 - 1/1024) = 1023.
  EXPECT_FLOAT_EQ(Easing::ExpoOut(0.0f, 1024.0f, 1.0f), 1023.0f);
  EXPECT_FLOAT_EQ(Easing::ExpoInOut(0.0f, 2048.0f, 0.0f), 1.0f);
  // Each half covers half the distance, so the gap is halved as well and it takes 2048 to make it
  // 1.
  EXPECT_FLOAT_EQ(Easing::ExpoInOut(0.0f, 2048.0f, 1.0f), 2047.0f);
  for (EasingFunction f : {&Easing::ElasticIn, &Easing::ElasticOut, &Easing::ElasticInOut}) {
    EXPECT_EQ(f(3.0f, 10.0f, 0.0f), 3.0f);
    EXPECT_EQ(f(3.0f, 10.0f, 1.0f), 10.0f);
  }
  EXPECT_EQ(Easing::Linear(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(Easing::Linear(0.0f, 10.0f, -1.0f), 0.0f);
  // QuadIn does not clamp: 10 * 1.5 * 1.5 = 22.5, where Linear above stops at 10.
  EXPECT_EQ(Easing::QuadIn(0.0f, 10.0f, 1.5f), 22.5f);
  EXPECT_FLOAT_EQ(Easing::BounceOut(2.0f, 9.0f, 1.0f), 9.0f);
  // Close to the lowest point of the curve, about -0.1. BackOut is its mirror image, with its peak
  // of about 1.1 at 1 - 0.42 = 0.58.
  EXPECT_LT(Easing::BackIn(0.0f, 1.0f, 0.42f), -0.09f);
  EXPECT_GT(Easing::BackOut(0.0f, 1.0f, 0.58f), 1.09f);
  // With equal ends the distance is 0, so no shape, however far it overshoots, may move the value.
  for (int s = 0; s < 32; ++s) EXPECT_EQ(Easing::ForSelector(s)(4.0f, 4.0f, 0.37f), 4.0f);
}

TEST(EasingCurveTest, SelectorsOutsideTheCurvesHaveNoCurveAndRunLinear) {
  // 32 is the first value past the table, and -1 tests that negative numbers are refused rather
  // than used as an index.
  for (int32_t s : {32, 33, -1, 1000}) {
    EXPECT_EQ(Easing::ForSelector(s), nullptr);
    EXPECT_EQ(Easing::ForSelectorOrLinear(s), &Easing::Linear);
  }
  EXPECT_EQ(static_cast<int32_t>(EasingCurve::None), 32);
  EXPECT_STREQ(Easing::Name(EasingCurve::CircOut), "CircOut");
}

TEST(EasingCurveTest, AngleLerpTakesTheShortWayAndPunchStartsAndEndsAtRest) {
  // The short way from 350 to 10 is +20, and half of it gives 360: the result is not folded back
  // to 0. The next line goes -20 from 10 and arrives at 0.
  EXPECT_EQ(TweenEngine::AngleLerp(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_EQ(TweenEngine::AngleLerp(10.0f, 350.0f, 0.5f), 0.0f);
  EXPECT_EQ(TweenEngine::AngleLerp(0.0f, 180.0f, 0.5f), 90.0f);
  EXPECT_EQ(TweenEngine::AngleLerp(180.0f, 0.0f, 0.5f), 90.0f);  // exactly 180 goes straight
  EXPECT_EQ(TweenEngine::PunchCurve(2.0f, 0.0f), 0.0f);
  EXPECT_EQ(TweenEngine::PunchCurve(2.0f, 1.0f), 0.0f);
  const float t = 0.05f;
  // At t = 0.05 the sine stands at 60 degrees, so the expected value is 2 * 0.7071 * 0.8660 =
  // 1.22, well away from zero.
  EXPECT_NEAR(TweenEngine::PunchCurve(2.0f, t), 2.0 * std::pow(2.0, -10.0 * t) * std::sin(2 * M_PI * t / 0.3), 1e-5);
  // Just before the end the decay leaves at most 2 * 2^-9.9, about 0.002, so the exact 0 at t = 1
  // causes no visible jump.
  EXPECT_LT(std::fabs(TweenEngine::PunchCurve(2.0f, 0.99f)), 0.01f);
}

}  // namespace
}  // namespace game
