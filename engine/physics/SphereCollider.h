#pragma once
// A sphere in its object's local space. It moves with the transform; its
// radius scales by the largest of the object's scale axes (a sphere stays a
// sphere).

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center) { center_ = center; }
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

  Bounds bounds() const override;

 protected:
  bool Intersect(const Ray& ray, float& distance, Vector3& normal) const override;

 private:
  Vector3 WorldCenter() const;
  float WorldRadius() const;

  Vector3 center_ = Vector3::zero;
  float radius_ = 0.5f;
};

}  // namespace engine
