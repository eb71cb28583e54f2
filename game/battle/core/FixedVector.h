#pragma once
// A point or offset on the battle ground plane: x along the world's X axis,
// y along the world's Z axis. The height is never part of it.

#include <string>

#include "engine/math/Vector3.h"
#include "game/core/Fixed.h"

namespace game {

struct FixedVector {
  Fixed x;
  Fixed y;

  static const FixedVector Zero;

  static constexpr FixedVector Create(Fixed x, Fixed y) { return FixedVector{x, y}; }
  static FixedVector FromFloats(float x, float y) { return {Fixed::FromFloat(x), Fixed::FromFloat(y)}; }
  // Drops the height v.y.
  static FixedVector FromVector3(const engine::Vector3& v) { return FromFloats(v.x, v.z); }

  engine::Vector3 ToVector3() const { return {x.ToFloat(), 0.0f, y.ToFloat()}; }
  engine::Vector3 ToVector3AtHeight(float h) const { return {x.ToFloat(), h, y.ToFloat()}; }

  static constexpr FixedVector Add(FixedVector a, FixedVector b) {
    return {Fixed::Add(a.x, b.x), Fixed::Add(a.y, b.y)};
  }
  static constexpr FixedVector Subtract(FixedVector a, FixedVector b) {
    return {Fixed::Subtract(a.x, b.x), Fixed::Subtract(a.y, b.y)};
  }
  static constexpr FixedVector Scale(FixedVector v, Fixed s) {
    return {Fixed::Multiply(v.x, s), Fixed::Multiply(v.y, s)};
  }
  static constexpr bool IsEqual(FixedVector a, FixedVector b) { return a.x == b.x && a.y == b.y; }
  static constexpr bool NotEqual(FixedVector a, FixedVector b) { return !IsEqual(a, b); }

  constexpr Fixed SqrMagnitude() const { return Fixed::Add(Fixed::Multiply(x, x), Fixed::Multiply(y, y)); }
  Fixed Magnitude() const { return Fixed::Sqrt(SqrMagnitude()); }
  static Fixed Distance(FixedVector a, FixedVector b) { return Subtract(a, b).Magnitude(); }

  // A zero vector stays (0, 0).
  void Normalize();
  // No zero test: dividing by a zero magnitude gives (0, 0) anyway.
  FixedVector Normalized() const;

  static constexpr FixedVector Lerp(FixedVector a, FixedVector b, Fixed t) {
    return {Fixed::Lerp(a.x, b.x, t), Fixed::Lerp(a.y, b.y, t)};
  }

  std::string ToString() const;  // "(x, y)"

  friend constexpr bool operator==(FixedVector a, FixedVector b) { return IsEqual(a, b); }
  friend constexpr FixedVector operator+(FixedVector a, FixedVector b) { return Add(a, b); }
  friend constexpr FixedVector operator-(FixedVector a, FixedVector b) { return Subtract(a, b); }
};

inline constexpr FixedVector FixedVector::Zero{};

}  // namespace game
