/*
 * Adds up frame time and switches its own object off; Update stops with it, so Reshow must
 * reactivate it from outside.
 */
#include "game/battle/units/TransientMarker.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"

namespace game {

void TransientMarker::Update() {
  timer += engine::Time::deltaTime();
  if (timer > kShowSeconds) gameObject()->SetActive(false);
}

void TransientMarker::Reshow() {
  timer = 0.0f;
  gameObject()->SetActive(true);
}

}  // namespace game
