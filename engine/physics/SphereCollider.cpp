/*
 * Casts rays against a sphere by solving the quadratic for the distance along the ray, with the
 * centre and radius worked out from the transform on each call. The formula leaves out the squared
 * direction length, so it needs a unit ray direction.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"

namespace engine {

Vector3 SphereCollider::WorldCenter() const { return transform()->TransformPoint(center_); }

float SphereCollider::WorldRadius() const {
  const Vector3 s = transform()->lossyScale();
  return std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
  const float r = WorldRadius();
  return Bounds(WorldCenter(), Vector3(r, r, r) * 2.0f);
}

bool SphereCollider::Intersect(const Ray& ray, float& distance, Vector3& normal) const {
  const float r = WorldRadius();
  if (!(r > 0.0f)) return false;
  const Vector3 c = WorldCenter();
  const Vector3 toOrigin = ray.origin() - c;
  const float b = Vector3::Dot(toOrigin, ray.direction());
  const float k = Vector3::Dot(toOrigin, toOrigin) - r * r;
  if (k <= 0.0f) return false;  // starts inside (or on) the sphere
  if (b > 0.0f) return false;   // heading away
  const float disc = b * b - k;
  if (disc < 0.0f) return false;
  // The smaller root is the entry point. For a centre 6 ahead and radius 2: b = -6, k = 32, disc =
  // 4, distance = 6 - 2 = 4.
  distance = -b - std::sqrt(disc);
  normal = (ray.GetPoint(distance) - c) / r;
  normal = normal.normalized();
  return true;
}

}  // namespace engine
