/*
 * Implements the Vector2 operations that must handle special input, with Angle and ClampMagnitude
 * building on normalized.
 */
#include "engine/math/Vector2.h"

#include <stdexcept>

namespace engine {

float& Vector2::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw std::out_of_range("Vector2 index out of range");
  }
}

float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

Vector2 Vector2::normalized() const {
  float length = magnitude();
  if (length > Vector3::kNormalizeEpsilon) return *this / length;
  return zero;
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  Vector2 toTarget = target - current;
  float distance = toTarget.magnitude();
  // The zero test matters when maxDistanceDelta is negative: without it, equal points would reach
  // the division below as 0 / 0.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  // Rounding can push the dot of two unit vectors just past 1, where the arc cosine is undefined.
  // A zero-length input gives a dot of 0, hence 90 degrees.
  float cosine = Mathf::Clamp(Dot(from.normalized(), to.normalized()), -1.0f, 1.0f);
  return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
  if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
  return vector;
}

}  // namespace engine
