#pragma once
// Scalar maths in single precision, with the behaviour the game was written
// against: angles in degrees where the name says Angle, clamped interpolation
// unless the name says Unclamped, rounding half to even, and saturating
// float-to-int conversion (see Convert.h).

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

class Mathf {
 public:
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  // The smallest positive float (a denormal), not the machine epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Abs(float f) { return std::fabs(f); }
  // Throws std::overflow_error for INT32_MIN, whose absolute value has no int.
  static int32_t Abs(int32_t value);
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
  static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float p) { return std::log(f) / std::log(p); }
  static float Log10(float f) { return std::log10(f); }
  static float Ceil(float f) { return std::ceil(f); }
  static float Floor(float f) { return std::floor(f); }
  // Half to even (the default rounding mode), not half away from zero.
  static float Round(float f) { return std::nearbyint(f); }
  static int32_t CeilToInt(float f);
  static int32_t FloorToInt(float f);
  static int32_t RoundToInt(float f);

  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }  // 1 for zero
  static float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static int32_t Clamp(int32_t value, int32_t min, int32_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Interpolates along the shorter way round the 360-degree circle.
  static float LerpAngle(float a, float b, float t);
  // 0 when a == b (there is no ratio to find).
  static float InverseLerp(float a, float b, float value);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  static float SmoothStep(float from, float to, float t);

  // Critically damped spring toward target, advanced by deltaTime. The speed
  // never exceeds maxSpeed (pass Infinity for no limit) and the result never
  // passes the target. currentVelocity carries state between calls.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  // SmoothDamp toward the target angle reached along the shorter arc.
  static float SmoothDampAngle(float current, float target, float& currentVelocity,
                               float smoothTime, float maxSpeed, float deltaTime);

  // Equal within a relative 1e-6, or a few denormals near zero.
  static bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }
  // t wrapped into [0, length].
  static float Repeat(float t, float length) {
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
  }
  // t bounced between 0 and length.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }
  // The shortest signed difference target - current, in (-180, 180].
  static float DeltaAngle(float current, float target);

  // False for zero and negative values.
  static bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }
  // The smallest power of two >= value; 0 for value <= 0. Above 2^30 there is
  // no such int: the 32-bit result wraps to INT32_MIN.
  static int32_t NextPowerOfTwo(int32_t value);
  // The nearer of the powers of two around value; a tie goes to the larger.
  static int32_t ClosestPowerOfTwo(int32_t value);
};

}  // namespace engine
