#pragma once
// Base of the shapes that ray casts can hit. Headless physics answers queries
// only: there is no contact solving and no trigger messages. Every live
// collider is known to Physics in the order it was added.
//
// A disabled collider, or one on an inactive object, is never hit. A ray that
// starts inside a shape does not hit that shape (as the engine's casts).

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/object/Component.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Triggers are hit by ray casts like solid colliders (the engine's default
  // query setting).
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

  // The world-space box around the shape.
  virtual Bounds bounds() const = 0;
  // Casts against this collider alone; true with `hit` filled when it is hit
  // within maxDistance.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The rigid body on this object or the nearest parent, or nullptr.
  Rigidbody* attachedRigidbody() const;
  // Enabled, and its object active in the hierarchy.
  bool CanBeHit() const;

  // Every live collider of this thread, in the order they were created
  // (engine use).
  static const std::vector<Collider*>& All();

 protected:
  Collider();
  // Where the ray first enters the shape: world distance along the ray and
  // the unit surface normal there. False on a miss or when the ray starts
  // inside.
  virtual bool Intersect(const Ray& ray, float& distance, Vector3& normal) const = 0;

 private:
  bool enabled_ = true;
  bool isTrigger_ = false;
};

}  // namespace engine
