/*
 * Turns an object along the movement measured between frames and adds timed rolls about that line.
 * Its position is only read here; something else has to move it.
 */
#include "game/base/presentation/RollingFlyer.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/units/VeskerAnimation.h"

namespace game {

void RollingFlyer::Start() {
  Body = transform();
  Mover = gameObject()->GetComponent<VeskerAnimation>();
  RollTimer = engine::Random::Range(10.0f, 20.0f);
}

void RollingFlyer::Update() {
  if (Body == nullptr) return;
  const engine::Vector3 position = Body->position();
  // This is the distance of one frame, not a speed. It is kept up while the mover rests, so that
  // resuming does not see one large jump.
  Velocity = position - LastPosition;
  LastPosition = position;
  if (!Mover || !Mover->IsPlaying()) return;

  Body->LookAt(position + Velocity);
  const float dt = engine::Time::deltaTime();
  if (RollTimer > 0.0f) {
    RollTimer -= dt;
    if (RollTimer <= 0.0f) {
      RollTimer = 0.0f;
      Rolling = true;
    }
  }
  const engine::Vector3 local = Body->localPosition();
  // The exact comparison works because the countdown sets the timer to 0.0 when it runs out.
  if (RollTimer == 0.0f && std::fabs(local.x) < kRollArea && std::fabs(local.z) < kRollArea) {
    if (engine::Random::Range(0.0f, 1.0f) > 0.5f) {
      Rolling = true;
      RollDelay = engine::Random::Range(0.0f, 0.3f);
    }
    RollTimer = 5.0f;
  }
  if (!Rolling) return;
  if (RollDelay > 0.0f) {
    RollDelay -= dt;
    return;
  }
  RollAngle += dt * kRollSpeed;
  if (RollAngle > 360.0f) {
    RollAngle = std::fmod(RollAngle, 360.0f);
    Rolling = false;
  }
  // LookAt has just reset the orientation, so the whole angle is applied, not this frame's share.
  Body->RotateAround(position, Velocity, RollAngle);
}

}  // namespace game
