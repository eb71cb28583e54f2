/*
 * Each frame takes the object's position and turns it about that point, scaling every turn by the
 * frame time so that the speed does not depend on the frame rate.
 */
#include "game/core/InputRotator.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace game {

void InputRotator::Update() {
  engine::Transform* t = transform();
  const engine::Vector3 at = t->position();
  const float dt = engine::Time::deltaTime();
  if (UseInput) {
    const float a = engine::Input::GetAxis(std::string(kFirstAxis));
    const float b = engine::Input::GetAxis(std::string(kSecondAxis));
    if (a != 0.0f) t->RotateAround(at, engine::Vector3::up, a * SpeedY * dt);
    if (b != 0.0f) t->RotateAround(at, engine::Vector3::right, b * SpeedX * dt);
    // Input mode ends here, so SpeedZ has an effect only when UseInput is off.
    return;
  }
  t->RotateAround(at, engine::Vector3::right, SpeedX * dt);
  t->RotateAround(at, engine::Vector3::up, SpeedY * dt);
  t->RotateAround(at, engine::Vector3::forward, SpeedZ * dt);
}

}  // namespace game
