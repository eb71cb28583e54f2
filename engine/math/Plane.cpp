/*
 * Builds planes and intersects rays with them. The constructors compute distance from the already
 * normalized normal, so normal must stay declared before distance.
 */
#include "engine/math/Plane.h"

namespace engine {

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

Plane::Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = Vector3::Dot(ray.direction(), normal);
  float toPlane = -Vector3::Dot(ray.origin(), normal) - distance;
  if (Mathf::Approximately(along, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  // From height 5 straight down onto the plane y = 0, this is -5 / -1 = 5.
  enter = toPlane / along;
  return enter > 0.0f;
}

}  // namespace engine
