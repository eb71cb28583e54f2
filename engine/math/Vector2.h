/*
 * Stores two floats and does the plain componentwise arithmetic inline, while the operations with
 * special cases are only declared. Lengths, distances and equality all reduce to sqrMagnitude. The
 * normalizing threshold and the equality tolerance are Vector3's own constants, so changing them
 * there changes both types.
 */
#pragma once
// A point or direction in 2D, single precision, with the same approximate
// equality as Vector3. Converts implicitly to a Vector3 (z = 0) and from one
// (z dropped), so 2D and 3D code can pass vectors to each other.

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}  // NOLINT: implicit by design
  // A round trip through Vector2 loses z: (1, 2, 3) comes back as (1, 2, 0).
  constexpr operator Vector3() const { return {x, y, 0.0f}; }  // NOLINT: implicit by design

  static const Vector2 zero;
  static const Vector2 one;
  static const Vector2 up;
  static const Vector2 down;
  static const Vector2 left;
  static const Vector2 right;

  // Components by index 0..1; other indices throw std::out_of_range.
  float& operator[](int index);
  float operator[](int index) const;

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  // Zero for vectors no longer than Vector3::kNormalizeEpsilon.
  Vector2 normalized() const;
  // The result is not always of unit length, since a very short vector becomes zero.
  void Normalize() { *this = normalized(); }
  void Scale(const Vector2& scale) {
    x *= scale.x;
    y *= scale.y;
  }

  Vector2& operator+=(const Vector2& b) {
    x += b.x;
    y += b.y;
    return *this;
  }
  Vector2& operator-=(const Vector2& b) {
    x -= b.x;
    y -= b.y;
    return *this;
  }
  Vector2& operator*=(float d) {
    x *= d;
    y *= d;
    return *this;
  }
  Vector2& operator/=(float d) {
    x /= d;
    y /= d;
    return *this;
  }

  friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
  // Compares squared distance with a squared tolerance, so no root is needed. It is not
  // transitive: a chain of nearly equal vectors can end at two that differ. A NaN component makes
  // a vector unequal even to itself.
  friend bool operator==(const Vector2& a, const Vector2& b) {
    return (a - b).sqrMagnitude() < Vector3::kEqualitySqrTolerance;
  }
  friend bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // A t outside 0..1 extrapolates: from (0, 0) to (10, 20), t = 1.5 gives (15, 30), where Lerp
  // stops at (10, 20).
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Does not overshoot: (0, 0) to (3, 4) is 5 long, so a delta of 2 gives (1.2, 1.6) and a delta
  // of 5 or more gives target itself. A negative delta steps away from target.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0..180.
  static float Angle(const Vector2& from, const Vector2& to);
  // Only shortens: (3, 4) limited to 2.5 becomes (1.5, 2), and a vector within the limit is
  // returned unchanged.
  static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
};

// Defined after the struct because a constexpr object needs the complete type; inline lets several
// source files include these definitions.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

}  // namespace engine
