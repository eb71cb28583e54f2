/*
 * Grows boxes and tests them against points, other boxes and rays. Everything works on the low and
 * high corners, which are derived from center and extents on each call.
 */
#include "engine/math/Bounds.h"

#include <utility>

namespace engine {

// Both corners are taken before either field is written, since min() and max() depend on both. On
// one axis, a box at 1..1 given the point 3 ends with extents 1 and center 2.
void Bounds::Encapsulate(const Vector3& point) {
  Vector3 low = Vector3::Min(min(), point);
  Vector3 high = Vector3::Max(max(), point);
  extents = (high - low) * 0.5f;
  center = low + extents;
}

void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.min());
  Encapsulate(other.max());
}

bool Bounds::Contains(const Vector3& point) const {
  Vector3 low = min();
  Vector3 high = max();
  return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z &&
         point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  Vector3 low = min();
  Vector3 high = max();
  Vector3 otherLow = other.min();
  Vector3 otherHigh = other.max();
  return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
         low.z <= otherHigh.z && high.z >= otherLow.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test: clip the ray's parameter range against each pair of faces.
  Vector3 low = min();
  Vector3 high = max();
  float tEnter = -Mathf::Infinity;
  float tExit = Mathf::Infinity;
  distance = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    float origin = ray.origin()[axis];
    float direction = ray.direction()[axis];
    // Dividing by zero would give NaN for an origin exactly on a face, so position alone decides
    // this axis.
    if (direction == 0.0f) {
      // Parallel to this slab: inside it everywhere or nowhere.
      if (origin < low[axis] || origin > high[axis]) return false;
      continue;
    }
    float t1 = (low[axis] - origin) / direction;
    float t2 = (high[axis] - origin) / direction;
    // With a negative direction the high face is met first; swapping keeps t1 as the entry.
    if (t1 > t2) std::swap(t1, t2);
    tEnter = Mathf::Max(tEnter, t1);
    tExit = Mathf::Min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  if (tExit < 0.0f) return false;  // the box lies behind the origin
  distance = Mathf::Max(tEnter, 0.0f);
  return true;
}

}  // namespace engine
