/*
 * Computes the vector operations kept out of line: checked indexing, normalizing, angles,
 * projections, clamping and steps toward a target. No state is kept between calls; SmoothDamp
 * leaves its velocity with the caller. Slerp and RotateTowards split each vector into length and
 * direction, change the two separately and share TurnToward for the direction. Both fall back to
 * straight-line motion when an end is too short to have a direction.
 */
#include "engine/math/Vector3.h"

#include <stdexcept>

namespace engine {

float& Vector3::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw std::out_of_range("Vector3 index out of range");
  }
}

// The cast only reuses the range check above; the component is returned by value, so a const
// vector is never written.
float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

Vector3 Vector3::normalized() const {
  float length = magnitude();
  if (length > kNormalizeEpsilon) return *this / length;
  return zero;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 toTarget = target - current;
  float distance = toTarget.magnitude();
  // Returning target itself makes the arrival exact, without rounding. The zero test keeps a
  // negative step from reaching the division below with 0 / 0.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  // Rounding can push the dot product of two unit vectors just past 1, where the arc cosine is
  // NaN. A zero vector stays zero, which gives cosine 0 and so 90 degrees.
  float cosine = Mathf::Clamp(Dot(from.normalized(), to.normalized()), -1.0f, 1.0f);
  return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // From forward to left the cross product is (0, -1, 0); its dot product with an up axis is -1,
  // so the result is -90.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
  float sqrLength = Dot(onNormal, onNormal);
  if (sqrLength < Mathf::Epsilon) return zero;
  // Dividing by the squared length lets the normal have any length: (2, 3, 4) on (0, 10, 0) gives
  // (0, 10, 0) * 30 / 100 = (0, 3, 0).
  return onNormal * Dot(vector, onNormal) / sqrLength;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
  return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
  // The normal is used as it is, so it must have unit length. (1, -1, 0) against up has dot
  // product -1, which adds 2 * up and gives (1, 1, 0).
  return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
  if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
  return vector;
}

namespace {

// Some unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
  Vector3 axis = Vector3::Cross(v, Vector3::right);
  // A v almost along right leaves a cross product too short to normalize; up is then far from
  // parallel to v.
  if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(v, Vector3::up);
  return axis.normalized();
}

// Turns the unit vector from by angle radians in the plane it shares with the
// unit vector to, toward to (away from it for a negative angle). Opposite
// vectors share no plane; any perpendicular one is used.
Vector3 TurnToward(const Vector3& from, const Vector3& to, float angle) {
  Vector3 axis = Vector3::Cross(from, to);
  // Nearly equal directions land here too, since their cross product also vanishes.
  axis = axis.sqrMagnitude() < 1e-12f ? AnyPerpendicular(from) : axis.normalized();
  // Rodrigues' formula; the axis is perpendicular to from, so its third term is zero.
  return from * Mathf::Cos(angle) + Vector3::Cross(axis, from) * Mathf::Sin(angle);
}

}  // namespace

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float lengthA = a.magnitude();
  float lengthB = b.magnitude();
  if (lengthA <= kNormalizeEpsilon || lengthB <= kNormalizeEpsilon) return LerpUnclamped(a, b, t);
  Vector3 dirA = a / lengthA;
  Vector3 dirB = b / lengthB;
  float angle = Mathf::Acos(Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f));
  // Between lengths 1 and 3 at t = 0.5, half the angle is turned and the length is 2.
  return TurnToward(dirA, dirB, angle * t) * (lengthA + (lengthB - lengthA) * t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  float lengthA = current.magnitude();
  float lengthB = target.magnitude();
  if (lengthA <= kNormalizeEpsilon || lengthB <= kNormalizeEpsilon) {
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  Vector3 dirA = current / lengthA;
  Vector3 dirB = target / lengthB;
  float angle = Mathf::Acos(Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f));
  float length = Mathf::MoveTowards(lengthA, lengthB, maxMagnitudeDelta);
  if (maxRadiansDelta >= angle) return dirB * length;
  // A negative step turns away, at most until the vectors are opposite.
  float turn = Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
  // With the vectors 60 degrees apart, turn is never below -120 degrees, which leaves them exactly
  // 180 apart.
  return TurnToward(dirA, dirB, turn) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Shortening the change caps the speed: the spring chases a nearer point in the same direction.
  // An infinite maxSpeed leaves the change whole.
  Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  Vector3 limitedTarget = current - change;
  Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  // The velocity must be updated after temp, which needs the old one. From rest, 10 away with x =
  // 0.2, temp is -2 long and the new velocity about 3.28.
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = limitedTarget + (change + temp) * decay;
  // Never pass the target: once the step crosses it, stop on it.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    currentVelocity = zero;
  }
  return output;
}

}  // namespace engine
