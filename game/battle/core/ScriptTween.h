#pragma once
// One tween a battle script action (or an ability) starts on an object, in
// the battle's own terms; Start hands it to the tween engine.

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TweenEngine;

struct ScriptTween {
  enum class Kind { RotateBy, MoveBy, ShakePosition, LookTo };
  Kind kind = Kind::MoveBy;
  std::string name;  // the tween's name
  float time = 0.0f;
  int16_t loopType = 0;  // 0 once, 1 restart, 2 back and forth
  int16_t easeType = 0;  // the easing curve's selector
  engine::Vector3 amount;  // RotateBy: whole turns per axis
  bool local = true;
  // LookTo: 0 no restriction, 1 x, 2 y, 3 z.
  int32_t axis = 0;
  // LookTo: the target transform, or the point when it is absent.
  engine::Ref<engine::Transform> lookTarget;
  engine::Vector3 lookPoint;

  // Starts the tween on the target; null when the target is gone.
  TweenEngine* Start(engine::GameObject* target) const;
  // Whether the object already carries a tween component.
  static bool IsTweening(engine::GameObject* object);
};

}  // namespace game
