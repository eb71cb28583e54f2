#pragma once
// A half line: origin and unit direction. The direction is normalized on the
// way in, so GetPoint(d) lies d units from the origin.

#include "engine/math/Vector3.h"

namespace engine {

class Ray {
 public:
  Ray() : direction_(Vector3::forward) {}
  Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

  const Vector3& origin() const { return origin_; }
  const Vector3& direction() const { return direction_; }
  void SetOrigin(const Vector3& origin) { origin_ = origin; }
  void SetDirection(const Vector3& direction) { direction_ = direction.normalized(); }

  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vector3 origin_;
  Vector3 direction_;
};

}  // namespace engine
