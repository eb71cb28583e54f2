#pragma once
// A plane: unit normal and the signed distance of the origin from it, so a
// point p lies on the plane when Dot(normal, p) + distance == 0. The normal
// side is positive.

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  Vector3 normal;
  float distance = 0.0f;

  Plane() = default;
  // Through inPoint.
  Plane(const Vector3& inNormal, const Vector3& inPoint);
  Plane(const Vector3& inNormal, float d);
  // Through three points, with normal Cross(b - a, c - a) normalized.
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);

  float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
  // True on the normal's side (strictly).
  bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  // Where the ray's line meets the plane: enter is the distance along the ray
  // (negative when the plane lies behind the origin, 0 when the ray runs
  // parallel to it). True only when the plane is hit in front of the origin.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
