/*
 * Keeps a per-thread list of live colliders and wraps each shape's own Intersect in the checks
 * common to all shapes. A collider joins the list in its constructor and leaves it in its
 * destructor. Raycast goes through CanBeHit, then Intersect, then the distance limit, and writes
 * to the caller's hit only when all of them pass.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/ThreadKeep.h"

namespace engine {
namespace {

// The colliders of this thread's runtime; never destroyed, as a collider
// may go during the process's teardown.
std::vector<Collider*>& Registry() {
  thread_local auto* colliders = ThreadKeep::Keep(new std::vector<Collider*>());
  return *colliders;
}

}  // namespace

Collider::Collider() { Registry().push_back(this); }

Collider::~Collider() {
  auto& colliders = Registry();
  // std::remove keeps the remaining colliders in order, which creation-order queries rely on.
  colliders.erase(std::remove(colliders.begin(), colliders.end(), this), colliders.end());
}

const std::vector<Collider*>& Collider::All() { return Registry(); }

bool Collider::CanBeHit() const { return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy(); }

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject() != nullptr ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!CanBeHit()) return false;
  float distance = 0.0f;
  Vector3 normal;
  // The negated comparison also turns a NaN distance into a miss; a hit at exactly maxDistance
  // counts.
  if (!Intersect(ray, distance, normal) || !(distance <= maxDistance)) return false;
  hit.point = ray.GetPoint(distance);
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = attachedRigidbody();
  hit.transform = hit.rigidbody != nullptr ? hit.rigidbody->transform() : transform();
  return true;
}

}  // namespace engine
