#pragma once
// A box in its object's local space (center and size), so it turns, moves
// and scales with the transform, non-uniform scale included. A size of 0 on
// an axis makes a flat box, which rays still hit (interface elements use
// those).

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center) { center_ = center; }
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& size) { size_ = size; }

  Bounds bounds() const override;

 protected:
  bool Intersect(const Ray& ray, float& distance, Vector3& normal) const override;

 private:
  Vector3 center_ = Vector3::zero;
  Vector3 size_ = Vector3::one;
};

}  // namespace engine
