#pragma once
// Easing curves: the 32 shapes through which a tween turns the elapsed share
// of its duration into a value between a start and an end. Each curve is a
// pure function of (start, end, fraction) in single precision; at fraction 0
// it gives the start and at 1 the end (the three exponential curves stop a
// fixed 1/1024 or 1/2048 of the way short). Only Linear and Spring clamp the
// fraction; the others extrapolate beyond [0, 1].
//
// A selector value names one curve. The values follow the order the curves
// are declared in below, once and for all: game data stores these numbers.

#include <cstdint>

namespace game {

enum class EasingCurve : int32_t {
  Linear = 0,
  Spring = 1,
  QuadIn = 2,
  QuadOut = 3,
  QuadInOut = 4,
  CubicIn = 5,
  CubicOut = 6,
  CubicInOut = 7,
  QuartIn = 8,
  QuartOut = 9,
  QuartInOut = 10,
  QuintIn = 11,
  QuintOut = 12,
  QuintInOut = 13,
  SineIn = 14,
  SineOut = 15,
  SineInOut = 16,
  ExpoIn = 17,
  ExpoOut = 18,
  ExpoInOut = 19,
  CircIn = 20,
  CircOut = 21,  // the default of a tween given none
  CircInOut = 22,
  BounceIn = 23,
  BounceOut = 24,
  BounceInOut = 25,
  BackIn = 26,
  BackOut = 27,
  BackInOut = 28,
  ElasticIn = 29,
  ElasticOut = 30,
  ElasticInOut = 31,
  // No curve: the punch kinds compute their own motion.
  None = 32,
};

// (start, end, fraction) -> value.
using EasingFunction = float (*)(float start, float end, float fraction);

// One function per curve, named after its selector.
struct Easing {
  static float Linear(float s, float e, float t);
  static float Spring(float s, float e, float t);
  static float QuadIn(float s, float e, float t);
  static float QuadOut(float s, float e, float t);
  static float QuadInOut(float s, float e, float t);
  static float CubicIn(float s, float e, float t);
  static float CubicOut(float s, float e, float t);
  static float CubicInOut(float s, float e, float t);
  static float QuartIn(float s, float e, float t);
  static float QuartOut(float s, float e, float t);
  static float QuartInOut(float s, float e, float t);
  static float QuintIn(float s, float e, float t);
  static float QuintOut(float s, float e, float t);
  static float QuintInOut(float s, float e, float t);
  static float SineIn(float s, float e, float t);
  static float SineOut(float s, float e, float t);
  static float SineInOut(float s, float e, float t);
  static float ExpoIn(float s, float e, float t);
  static float ExpoOut(float s, float e, float t);
  static float ExpoInOut(float s, float e, float t);
  static float CircIn(float s, float e, float t);
  static float CircOut(float s, float e, float t);
  static float CircInOut(float s, float e, float t);
  static float BounceIn(float s, float e, float t);
  static float BounceOut(float s, float e, float t);
  static float BounceInOut(float s, float e, float t);
  static float BackIn(float s, float e, float t);
  static float BackOut(float s, float e, float t);
  static float BackInOut(float s, float e, float t);
  static float ElasticIn(float s, float e, float t);
  static float ElasticOut(float s, float e, float t);
  static float ElasticInOut(float s, float e, float t);

  // The curve a selector names; nullptr outside 0..31 (None included).
  static EasingFunction ForSelector(int32_t selector);
  // The curve to run for a selector: outside 0..31 a tween runs Linear.
  static EasingFunction ForSelectorOrLinear(int32_t selector);

  // The member name of a selector ("QuadIn"); empty outside 0..32.
  static const char* Name(EasingCurve curve);
};

}  // namespace game
