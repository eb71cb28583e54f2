#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Below this cosine of the pitch the yaw and roll axes have (nearly) lined up
// and only their sum is defined; the roll is then taken as 0.
constexpr float kGimbalCosine = 5e-4f;

// An angle in degrees folded into [0, 360). Adding 360 to a tiny negative
// value rounds to 360 itself, hence the second test.
float WrapDegrees(float degrees) {
  if (degrees < 0.0f) degrees += 360.0f;
  if (degrees >= 360.0f) degrees -= 360.0f;
  return degrees;
}

// The rotation of the orthonormal basis with columns right, up, forward.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // Matrix element m<row><column>: column 0 is r, 1 is u, 2 is f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Take the root of the largest diagonal term, so it is never near zero.
  if (trace > 0.0f) {
    float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  float hx = x * Mathf::Deg2Rad * 0.5f;
  float hy = y * Mathf::Deg2Rad * 0.5f;
  float hz = z * Mathf::Deg2Rad * 0.5f;
  Quaternion qx{Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx)};
  Quaternion qy{0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy)};
  Quaternion qz{0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz)};
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = Normalize(*this);
  // The rotation matrix R = Ry * Rx * Rz; forward (its third column) is
  // (cos p sin y, -sin p, cos p cos y), and row 1 is (sin r cos p, cos r cos p, -sin p).
  float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  float r02 = 2.0f * (q.x * q.z + q.w * q.y);
  float r10 = 2.0f * (q.x * q.y + q.w * q.z);
  float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  float r12 = 2.0f * (q.y * q.z - q.w * q.x);
  float r20 = 2.0f * (q.x * q.z - q.w * q.y);
  float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float cosPitch = Mathf::Sqrt(r02 * r02 + r22 * r22);
  // atan2 keeps the pitch accurate near +-90 where asin would not.
  float pitch = Mathf::Atan2(-r12, cosPitch);
  float yaw;
  float roll;
  if (cosPitch > kGimbalCosine) {
    yaw = Mathf::Atan2(r02, r22);
    roll = Mathf::Atan2(r10, r11);
  } else {
    // With roll 0, R's first column is (cos y, 0, -sin y).
    yaw = Mathf::Atan2(-r20, r00);
    roll = 0.0f;
  }
  return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
          WrapDegrees(roll * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
  angle = 2.0f * Mathf::Acos(w) * Mathf::Rad2Deg;
  float s = Mathf::Sqrt(1.0f - w * w);
  if (s < 1e-6f) {
    axis = Vector3::right;
  } else {
    axis = Vector3{q.x / s, q.y / s, q.z / s};
  }
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  Vector3 unit = axis.normalized();
  if (unit.sqrMagnitude() == 0.0f) return identity;
  float half = angle * Mathf::Deg2Rad * 0.5f;
  float s = Mathf::Sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity;
  Vector3 r = Vector3::Cross(upwards, f);
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
  r.Normalize();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
  Vector3 a = fromDirection.normalized();
  Vector3 b = toDirection.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
  float dot = Vector3::Dot(a, b);
  if (dot > 1.0f - 1e-6f) return identity;
  if (dot < -1.0f + 1e-6f) {
    // Opposite: a half turn about any axis perpendicular to a.
    Vector3 axis = Vector3::Cross(a, Vector3::right);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // The half-way quaternion: (a x b, 1 + a.b) normalized has half the angle.
  Vector3 c = Vector3::Cross(a, b);
  return Normalize(Quaternion{c.x, c.y, c.z, 1.0f + dot});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float dot = Mathf::Abs(Dot(a, b));
  if (dot > kEqualityDot) return 0.0f;
  return Mathf::Acos(Mathf::Min(dot, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
  float sqrLength = Dot(rotation, rotation);
  Quaternion conjugate{-rotation.x, -rotation.y, -rotation.z, rotation.w};
  if (sqrLength == 0.0f) return conjugate;
  return {conjugate.x / sqrLength, conjugate.y / sqrLength, conjugate.z / sqrLength, conjugate.w / sqrLength};
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // q and -q are the same rotation; interpolate toward the nearer one.
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  Quaternion r{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
               a.w + (sign * b.w - a.w) * t};
  return Normalize(r);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float dot = Dot(a, b);
  Quaternion target = b;
  if (dot < 0.0f) {
    dot = -dot;
    target = {-b.x, -b.y, -b.z, -b.w};
  }
  // Nearly the same rotation: sin(theta) is too small to divide by, and the
  // straight line is as good as the arc.
  if (dot > 0.9995f) {
    return Normalize(Quaternion{a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                                a.z + (target.z - a.z) * t, a.w + (target.w - a.w) * t});
  }
  float theta = Mathf::Acos(dot);
  float sinTheta = Mathf::Sin(theta);
  float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
  float wb = Mathf::Sin(t * theta) / sinTheta;
  return Normalize(Quaternion{wa * a.x + wb * target.x, wa * a.y + wb * target.y, wa * a.z + wb * target.z,
                              wa * a.w + wb * target.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float length = Mathf::Sqrt(Dot(q, q));
  if (length < Mathf::Epsilon) return identity;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v' = v + w t + u x t with u the vector part and t = 2 (u x v).
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}

}  // namespace engine
