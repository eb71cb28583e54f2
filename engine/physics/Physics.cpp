/*
 * Answers scene-wide ray queries by testing every collider of the calling thread in turn, with no
 * spatial index. ForEachHit does the filtering and casting, and the public queries differ only in
 * what they do with each hit: keep the nearest or collect them all.
 */
#include "engine/physics/Physics.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

bool InMask(const Collider* collider, int32_t layerMask) {
  const int layer = collider->gameObject()->layer();
  return (static_cast<uint32_t>(layerMask) >> layer) & 1u;
}

// Calls visit for every hit, in collider creation order. Walked by index: the
// list only changes when colliders are created or destroyed, which a query
// does not do.
template <class Visit>
void ForEachHit(const Ray& ray, float maxDistance, int32_t layerMask, Visit visit) {
  const auto& colliders = Collider::All();
  for (size_t i = 0; i < colliders.size(); ++i) {
    const Collider* collider = colliders[i];
    // CanBeHit has to come first: it rules out a null gameObject, which InMask dereferences.
    if (!collider->CanBeHit() || !InMask(collider, layerMask)) continue;
    RaycastHit hit;
    if (collider->Raycast(ray, hit, maxDistance)) visit(hit);
  }
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask) {
  bool found = false;
  ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& h) {
    // The strict comparison lets the earlier-created collider keep a tie.
    if (!found || h.distance < hit.distance) hit = h;
    found = true;
  });
  return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask) {
  std::vector<RaycastHit> hits;
  ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& h) { hits.push_back(h); });
  return hits;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int32_t layerMask) {
  const Vector3 span = end - start;
  // The span's length becomes the reach, so a hit lying exactly on the end point still counts.
  return Raycast(Ray(start, span), hit, span.magnitude(), layerMask);
}

}  // namespace engine
