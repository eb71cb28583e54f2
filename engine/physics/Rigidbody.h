#pragma once
// A physics body. Headless physics does not simulate: velocity and gravity
// are kept as set (a driver or a test can read them) but move nothing. The
// body's position and rotation are its object's world transform, and
// MovePosition / MoveRotation apply to the transform at once, which is where
// the engine's next physics step would have put it.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

class Rigidbody : public Component {
 public:
  Rigidbody() = default;

  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(const Vector3& velocity) { velocity_ = velocity; }
  Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& velocity) { angularVelocity_ = velocity; }
  float mass() const { return mass_; }
  void SetMass(float mass) { mass_ = mass; }

  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  void MovePosition(const Vector3& position) { SetPosition(position); }
  void MoveRotation(const Quaternion& rotation) { SetRotation(rotation); }

 private:
  bool isKinematic_ = false;
  bool useGravity_ = true;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  float mass_ = 1.0f;
};

}  // namespace engine
