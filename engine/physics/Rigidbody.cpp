/*
 * Forwards the body's pose to its object's transform and keeps no copy, so changes made through
 * either are seen by both.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/object/Transform.h"

namespace engine {

Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::SetPosition(const Vector3& position) { transform()->SetPosition(position); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(const Quaternion& rotation) { transform()->SetRotation(rotation); }

}  // namespace engine
