/*
 * Counts the time down before testing for expiry, so an effect is destroyed in the same step in
 * which its time reaches zero.
 */
#include "game/core/TimedEffect.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace game {

void TimedEffect::Tick() {
  if (Endless && TimeLeft <= 0.0f) return;
  TimeLeft -= engine::Time::deltaTime();
}

void TimedEffect::Step() {
  Tick();
  if (IsExpired()) engine::Object::Destroy(gameObject());
  if (FollowTarget) transform()->SetPosition(FollowTarget->transform()->position());
}

}  // namespace game
