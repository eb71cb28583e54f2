#pragma once
// What a ray cast found. The pointers are good for the frame of the cast
// only; keep a Ref to hold on to the collider longer.

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // unit length, facing the ray
  float distance = 0.0f;
  Collider* collider = nullptr;
  // The rigid body's transform when the collider belongs to one, else the
  // collider's own.
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
