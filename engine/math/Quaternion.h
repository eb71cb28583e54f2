#pragma once
// A rotation as a unit quaternion (x, y, z, w), single precision.
//
// Euler angles are in degrees and apply about Z first, then X, then Y, all
// about the fixed axes: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right)
// * AngleAxis(z, forward). Equality compares the dot product against
// 1 - 1e-6, so q and -q (the same rotation) compare unequal, as they did in
// the game's engine; Angle treats them as the same.

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  static constexpr float kEqualityDot = 0.999999f;

  // A default quaternion is all zeros (not a rotation), as in the game's engine.
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Quaternion identity;

  // Each angle in [0, 360). Euler(q.eulerAngles()) gives q back (up to sign)
  // for pitch in (-90, 90); at pitch +-90 the roll is folded into the yaw.
  Vector3 eulerAngles() const;
  // Angle in degrees, 0..360, and unit axis; the identity gives 0 about +x.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Identity for a zero axis.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // The rotation that turns forward (+z) onto forward and keeps up as near
  // to upwards as it can. A zero forward gives the identity; an up parallel
  // to forward gives the shortest turn from +z onto forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
  // The shortest turn from one direction onto another.
  static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
  // Angle in degrees between two rotations; 0 when |dot| > 1 - 1e-6.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static Quaternion Inverse(const Quaternion& rotation);
  // Normalized linear interpolation along the shorter way.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Spherical interpolation along the shorter way.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from toward to by at most maxDegreesDelta.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  // Unit length; the identity for a (near) zero quaternion.
  static Quaternion Normalize(const Quaternion& q);

  // Rotation a after rotation b: (a * b) * v == a * (b * v).
  friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > kEqualityDot; }
  friend bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
  Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// The vector rotated by q.
Vector3 operator*(const Quaternion& q, const Vector3& v);

}  // namespace engine
