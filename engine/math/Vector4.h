/*
 * Provides arithmetic, dot product, interpolation and approximate comparison on four floats,
 * inline except for indexing. The w component is treated like the other three throughout: nothing
 * divides by it or skips it. Compound operators change the object and return it, while the binary
 * ones build a new value.
 */
#pragma once
// Four floats: homogeneous points and matrix rows and columns. A Vector3
// converts implicitly with w = 0. Equality is approximate as for Vector3.

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // A position that a 4x4 matrix should translate needs w = 1, so it has to use the four-number
  // form.
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
  constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}  // NOLINT: implicit by design

  static const Vector4 zero;
  static const Vector4 one;

  // Components by index 0..3; other indices throw std::out_of_range.
  float& operator[](int index);
  float operator[](int index) const;

  // Includes w: (1, 2, 2, 4) gives 25, so its magnitude is 5.
  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

  Vector4& operator+=(const Vector4& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    w += b.w;
    return *this;
  }
  Vector4& operator-=(const Vector4& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    w -= b.w;
    return *this;
  }
  Vector4& operator*=(float d) {
    x *= d;
    y *= d;
    z *= d;
    w *= d;
    return *this;
  }
  // The divisor is not checked; zero gives infinities or NaN.
  Vector4& operator/=(float d) {
    x /= d;
    y /= d;
    z /= d;
    w /= d;
    return *this;
  }

  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  // Not transitive: with x at 0, 0.9e-5 and 1.8e-5, neighbours are equal but the two ends are not.
  // Avoid it for hashing or sorting keys.
  friend bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).sqrMagnitude() < Vector3::kEqualitySqrTolerance;
  }
  friend bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

  static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // t outside 0..1 extrapolates: from 10 to 20 at t = 1.5 a component becomes 25.
  static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
};

// Defined after the class because a constexpr object needs the complete type; inline lets many
// source files include the header without duplicate definitions.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
