#pragma once
// Ray casts against the scene's colliders. Only colliders that are enabled,
// on active objects, and on a layer the mask lets through are considered;
// rays that start inside a shape do not hit it.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  // Layer masks, as the engine named them: layer 2 is "Ignore Raycast".
  static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
  static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int32_t AllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance; on equal distances the collider
  // created first wins.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int32_t layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int32_t layerMask = DefaultRaycastLayers);
  // Every hit, one per collider, in the order the colliders were created
  // (not by distance, as the engine gave no order: sort where it matters).
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int32_t layerMask = DefaultRaycastLayers);
  // Is anything between start and end? The nearest hit on the way.
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       int32_t layerMask = DefaultRaycastLayers);
};

}  // namespace engine
