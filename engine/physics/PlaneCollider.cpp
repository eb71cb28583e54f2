/*
 * Intersects rays with an endless one-sided plane taken from the object's position and up axis,
 * and reports its bounds.
 */
#include "engine/physics/PlaneCollider.h"

#include <cmath>
#include <limits>

#include "engine/object/Transform.h"

namespace engine {

Bounds PlaneCollider::bounds() const {
  const Vector3 up = transform()->up();
  const float inf = std::numeric_limits<float>::infinity();
  Bounds out;
  out.center = transform()->position();
  for (int i = 0; i < 3; ++i) {
    Vector3 axis = Vector3::zero;
    axis[i] = 1.0f;
    // Exact on purpose: the slightest tilt makes the plane endless on this axis too.
    out.extents[i] = std::fabs(Vector3::Dot(up, axis)) == 1.0f ? 0.0f : inf;
  }
  return out;
}

bool PlaneCollider::Intersect(const Ray& ray, float& distance, Vector3& normal) const {
  const Vector3 up = transform()->up().normalized();
  const float facing = Vector3::Dot(up, ray.direction());
  if (!(facing < 0.0f)) return false;  // parallel, or coming from below
  // With up = +y, the plane at y = -1 and a ray straight down from y = 9, this is -10 / -1 = 10.
  // From y = -5 it is 4 / -1 = -4, behind the start, hence a miss.
  const float t = Vector3::Dot(up, transform()->position() - ray.origin()) / facing;
  if (!(t >= 0.0f)) return false;
  distance = t;
  normal = up;
  return true;
}

}  // namespace engine
