#pragma once
// An endless flat ground: the plane through its object's position, facing
// the object's up axis. It is one-sided, as a ground mesh is: only rays that
// come down onto its upper face hit it. Our stand-in for the ground
// colliders of the battle map and the base, which the game only ray-casts.

#include "engine/physics/Collider.h"

namespace engine {

class PlaneCollider : public Collider {
 public:
  PlaneCollider() = default;

  // Endless along the plane: infinite extents on every axis but one the
  // plane faces exactly.
  Bounds bounds() const override;

 protected:
  bool Intersect(const Ray& ray, float& distance, Vector3& normal) const override;
};

}  // namespace engine
