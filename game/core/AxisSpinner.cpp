/*
 * Scales the turn by frame time: a 0.5 second frame turns 45 degrees.
 */
#include "game/core/AxisSpinner.h"

#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace game {

void AxisSpinner::Update() {
  transform()->Rotate(engine::Vector3{0.0f, 0.0f, engine::Time::deltaTime() * kDegreesPerSecond});
}

}  // namespace game
