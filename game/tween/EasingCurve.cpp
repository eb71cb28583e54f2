/*
 * Turns an elapsed fraction into a value between a start and an end along one of 32 shapes, and
 * finds the shape for a selector number. The functions add a share of the distance e - s to s, so
 * each formula comes down to a share that goes from about 0 to about 1. The in-out shapes other
 * than the sine run two halves on a doubled fraction and meet at the midpoint. One table of
 * function and name pairs serves both lookups. Nothing is kept between calls, so their order does
 * not matter.
 */
#include "game/tween/EasingCurve.h"

#include <cmath>

namespace game {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBack = 1.70158f;
constexpr float kBackPlusOne = 2.70158f;
// The in-out form enlarges the overshoot: 1.70158 * 1.525 = 2.5949. Each PlusOne partner must stay
// one larger than its base, because u * u * ((k + 1) * u - k) equals 1 at u = 1 only then.
constexpr float kBackInOut = 2.5949094f;
constexpr float kBackInOutPlusOne = 3.5949094f;
constexpr float kElasticPeriod = 0.3f;
// A quarter of the 0.3 period. It puts the sine at -1 where the exponent is 0, so ElasticIn
// reaches the end and ElasticOut leaves the start without a jump.
constexpr float kElasticPhase = 0.075f;

float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
float Exp2(float x) { return std::pow(2.0f, x); }

// The bounce share k at t (the four arcs).
float BounceShare(float t) {
  if (t < 0.36363637f) return 7.5625f * t * t;
  if (t < 0.72727275f) {
    // The later arcs are centred on their own dips and rise to 1 at the inner edges. Here an edge
    // lies 0.1818 from the centre, and 7.5625 * 0.0331 + 0.75 = 1. Changing one constant alone
    // would open a step in the curve.
    const float u = t - 0.54545456f;
    return 7.5625f * u * u + 0.75f;
  }
  // The third threshold is compared in double, as the curve was written.
  if (static_cast<double>(t) < 2.5 / 2.75) {
    const float u = t - 0.8181818f;
    return 7.5625f * u * u + 0.9375f;
  }
  const float u = t - 0.95454544f;
  return 7.5625f * u * u + 0.984375f;
}

}  // namespace

float Easing::Linear(float s, float e, float t) { return s + (e - s) * Clamp01(t); }

// Adds a sine, faded out by a power of the remaining share, to the plain fraction and scales the
// sum up while c is small. Halfway, k is about (0.5 + 0.72 * 0.22) * 1.6 = 1.05, already past the
// end; at c = 1 fade and scaling are gone and k is 1.
float Easing::Spring(float s, float e, float t) {
  const float d = e - s;
  // The clamp also protects the power below: past 1 its base would be negative, and with exponent
  // 2.2 that gives NaN.
  const float c = Clamp01(t);
  const float w = std::sin(kPi * c * (0.2f + c * (c * (c * 2.5f))));
  const float k = (c + w * std::pow(1.0f - c, 2.2f)) * (1.0f + 1.2f * (1.0f - c));
  return s + d * k;
}

float Easing::QuadIn(float s, float e, float t) { return s + (e - s) * t * t; }
float Easing::QuadOut(float s, float e, float t) { return s - (e - s) * t * (t - 2.0f); }
float Easing::QuadInOut(float s, float e, float t) {
  const float d = e - s;
  const float u = 2.0f * t;
  if (u < 1.0f) return s + (d * 0.5f * u) * u;
  return s - d * 0.5f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float Easing::CubicIn(float s, float e, float t) { return s + (e - s) * t * t * t; }
float Easing::CubicOut(float s, float e, float t) {
  const float u = t - 1.0f;
  return s + (e - s) * (u * u * u + 1.0f);
}
float Easing::CubicInOut(float s, float e, float t) {
  const float d = e - s;
  const float u = 2.0f * t;
  if (u < 1.0f) return s + d * 0.5f * (u * u * u);
  const float v = u - 2.0f;
  return s + d * 0.5f * (v * v * v + 2.0f);
}

float Easing::QuartIn(float s, float e, float t) { return s + (e - s) * t * t * t * t; }
float Easing::QuartOut(float s, float e, float t) {
  const float u = t - 1.0f;
  // An even power loses the sign of u, so the distance is subtracted, unlike in CubicOut: t = 0.5
  // gives -(0.0625 - 1) = 0.9375.
  return s - (e - s) * (u * u * u * u - 1.0f);
}
float Easing::QuartInOut(float s, float e, float t) {
  const float d = e - s;
  const float u = 2.0f * t;
  if (u < 1.0f) return s + d * 0.5f * (u * u * u * u);
  const float v = u - 2.0f;
  return s - d * 0.5f * (v * v * v * v - 2.0f);
}

float Easing::QuintIn(float s, float e, float t) { return s + (e - s) * t * t * t * t * t; }
float Easing::QuintOut(float s, float e, float t) {
  const float u = t - 1.0f;
  return s + (e - s) * (u * u * u * u * u + 1.0f);
}
float Easing::QuintInOut(float s, float e, float t) {
  const float d = e - s;
  const float u = 2.0f * t;
  if (u < 1.0f) return s + d * 0.5f * (u * u * u * u * u);
  const float v = u - 2.0f;
  return s + d * 0.5f * (v * v * v * v * v + 2.0f);
}

float Easing::SineIn(float s, float e, float t) {
  const float d = e - s;
  return s + (d - d * std::cos(t * kHalfPi));
}
float Easing::SineOut(float s, float e, float t) { return s + (e - s) * std::sin(t * kHalfPi); }
float Easing::SineInOut(float s, float e, float t) {
  return s + ((e - s) * -0.5f) * (std::cos(kPi * t) - 1.0f);
}

float Easing::ExpoIn(float s, float e, float t) { return s + (e - s) * Exp2(10.0f * (t - 1.0f)); }
float Easing::ExpoOut(float s, float e, float t) { return s + (e - s) * (1.0f - Exp2(-10.0f * t)); }
float Easing::ExpoInOut(float s, float e, float t) {
  const float d = e - s;
  const float u = 2.0f * t;
  if (u < 1.0f) return s + d * 0.5f * Exp2(10.0f * (u - 1.0f));
  return s + d * 0.5f * (2.0f - Exp2(-10.0f * (u - 1.0f)));
}

// The root is real only for t in -1..1, and outside it the result is NaN. CircOut has the range
// 0..2 and CircInOut -0.5..1.5.
float Easing::CircIn(float s, float e, float t) { return s - (e - s) * (std::sqrt(1.0f - t * t) - 1.0f); }
float Easing::CircOut(float s, float e, float t) {
  const float u = t - 1.0f;
  return s + (e - s) * std::sqrt(1.0f - u * u);
}
float Easing::CircInOut(float s, float e, float t) {
  const float d = e - s;
  const float u = 2.0f * t;
  if (u < 1.0f) return s + (d * -0.5f) * (std::sqrt(1.0f - u * u) - 1.0f);
  const float v = u - 2.0f;
  return s + d * 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
}

float Easing::BounceOut(float s, float e, float t) { return s + (e - s) * BounceShare(t); }
float Easing::BounceIn(float s, float e, float t) {
  const float d = e - s;
  // BounceOut played backwards: with start 0 it returns a bare offset, which takes all of d away
  // at t = 0 and nothing at t = 1.
  return s + (d - BounceOut(0.0f, d, 1.0f - t));
}
float Easing::BounceInOut(float s, float e, float t) {
  const float d = e - s;
  if (t < 0.5f) return s + (d - BounceOut(0.0f, d, 1.0f - 2.0f * t)) * 0.5f;
  return s + (d * 0.5f + BounceOut(0.0f, d, 2.0f * t - 1.0f) * 0.5f);
}

// The bracket is negative below t = 1.70158 / 2.70158 = 0.63, so the value first backs away from
// the end, by about a tenth of the distance near t = 0.42.
float Easing::BackIn(float s, float e, float t) { return s + (e - s) * t * t * (kBackPlusOne * t - kBack); }
float Easing::BackOut(float s, float e, float t) {
  const float u = t - 1.0f;
  return s + (e - s) * (u * u * (kBackPlusOne * u + kBack) + 1.0f);
}
float Easing::BackInOut(float s, float e, float t) {
  const float d = e - s;
  const float u = 2.0f * t;
  if (u < 1.0f) return s + d * 0.5f * (u * u * (kBackInOutPlusOne * u - kBackInOut));
  const float v = u - 2.0f;
  return s + d * 0.5f * (v * v * (kBackInOutPlusOne * v + kBackInOut) + 2.0f);
}

float Easing::ElasticIn(float s, float e, float t) {
  const float d = e - s;
  // The formula alone would give s - d / 2048 here, since the sine is 0.5 where the power is
  // 1/1024.
  if (t == 0.0f) return s;
  if (t == 1.0f) return s + d;
  const float u = t - 1.0f;
  return s - d * Exp2(10.0f * u) * std::sin((u - kElasticPhase) * kTwoPi / kElasticPeriod);
}
float Easing::ElasticOut(float s, float e, float t) {
  const float d = e - s;
  if (t == 0.0f) return s;
  if (t == 1.0f) return s + d;
  return s + (d + d * Exp2(-10.0f * t) * std::sin((t - kElasticPhase) * kTwoPi / kElasticPeriod));
}
float Easing::ElasticInOut(float s, float e, float t) {
  const float d = e - s;
  if (t == 0.0f) return s;
  const float u = 2.0f * t;
  // Doubling a float does not round, so this holds exactly when t is 1.
  if (u == 2.0f) return s + d;
  const float v = u - 1.0f;
  if (u < 1.0f) {
    return s - d * Exp2(10.0f * v) * std::sin((v - kElasticPhase) * kTwoPi / kElasticPeriod) * 0.5f;
  }
  return s + (d + d * Exp2(-10.0f * v) * std::sin((v - kElasticPhase) * kTwoPi / kElasticPeriod) * 0.5f);
}

namespace {

struct CurveEntry {
  EasingFunction function;
  const char* name;
};

// Indexed by selector value.
constexpr CurveEntry kCurves[] = {
    {&Easing::Linear, "Linear"},         {&Easing::Spring, "Spring"},
    {&Easing::QuadIn, "QuadIn"},         {&Easing::QuadOut, "QuadOut"},
    {&Easing::QuadInOut, "QuadInOut"},   {&Easing::CubicIn, "CubicIn"},
    {&Easing::CubicOut, "CubicOut"},     {&Easing::CubicInOut, "CubicInOut"},
    {&Easing::QuartIn, "QuartIn"},       {&Easing::QuartOut, "QuartOut"},
    {&Easing::QuartInOut, "QuartInOut"}, {&Easing::QuintIn, "QuintIn"},
    {&Easing::QuintOut, "QuintOut"},     {&Easing::QuintInOut, "QuintInOut"},
    {&Easing::SineIn, "SineIn"},         {&Easing::SineOut, "SineOut"},
    {&Easing::SineInOut, "SineInOut"},   {&Easing::ExpoIn, "ExpoIn"},
    {&Easing::ExpoOut, "ExpoOut"},       {&Easing::ExpoInOut, "ExpoInOut"},
    {&Easing::CircIn, "CircIn"},         {&Easing::CircOut, "CircOut"},
    {&Easing::CircInOut, "CircInOut"},   {&Easing::BounceIn, "BounceIn"},
    {&Easing::BounceOut, "BounceOut"},   {&Easing::BounceInOut, "BounceInOut"},
    {&Easing::BackIn, "BackIn"},         {&Easing::BackOut, "BackOut"},
    {&Easing::BackInOut, "BackInOut"},   {&Easing::ElasticIn, "ElasticIn"},
    {&Easing::ElasticOut, "ElasticOut"}, {&Easing::ElasticInOut, "ElasticInOut"},
};
// Ties the table to the literal 32 in the range checks below. Only the count is checked: swapping
// two rows would still compile, yet change what stored selectors mean.
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == 32);

}  // namespace

EasingFunction Easing::ForSelector(int32_t selector) {
  // Unsigned: negative selectors are outside too.
  if (static_cast<uint32_t>(selector) >= 32u) return nullptr;
  return kCurves[selector].function;
}

EasingFunction Easing::ForSelectorOrLinear(int32_t selector) {
  EasingFunction f = ForSelector(selector);
  return f != nullptr ? f : &Easing::Linear;
}

const char* Easing::Name(EasingCurve curve) {
  const auto selector = static_cast<int32_t>(curve);
  // None is 32, one past the table, so it must be answered before the range check returns the
  // empty name.
  if (selector == static_cast<int32_t>(EasingCurve::None)) return "None";
  if (static_cast<uint32_t>(selector) >= 32u) return "";
  return kCurves[selector].name;
}

}  // namespace game
