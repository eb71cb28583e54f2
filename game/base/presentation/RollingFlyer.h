#pragma once
// A flying object that faces where it travels and now and then turns a full
// roll about that direction, while its animation moves it.

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class VeskerAnimation;

class RollingFlyer : public engine::MonoBehaviour {
 public:
  static constexpr float kRollSpeed = 360.0f;  // degrees per second
  static constexpr float kRollArea = 25.0f;    // new rolls start only within it

  void Start() override;
  void Update() override;

  engine::Ref<VeskerAnimation> Mover;
  engine::Transform* Body = nullptr;
  engine::Vector3 LastPosition;
  engine::Vector3 Velocity;
  bool Rolling = false;
  float RollTimer = 20.0f;
  float RollDelay = 0.0f;
  float RollAngle = 0.0f;
};

}  // namespace game
