#pragma once
// An axis-aligned box: center and extents (half the size). Contains and
// Intersects count the faces as inside.

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  Bounds() = default;
  Bounds(const Vector3& center_, const Vector3& size_) : center(center_), extents(size_ * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }

  // Grows the box just enough to hold point / other.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  // True when the ray meets the box; distance is how far along the ray it
  // enters (0 when the origin is already inside, and on a miss).
  bool IntersectRay(const Ray& ray, float& distance) const;
};

}  // namespace engine
