/*
 * Update compares the target camera's pose with the one last faced and turns the object only when
 * they differ; SetTarget clears that remembered pose, while FaceNow turns without touching it.
 */
#include "game/flow/BoardCameraFacer.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "game/flow/CameraFacer.h"

namespace game {

void BoardCameraFacer::Start() {
  self = transform();
  // Without an entry board window there is no board camera to face until
  // SetTarget gives one.
  lastTargetPosition = engine::Vector3::zero;
}

void BoardCameraFacer::SetTarget(const engine::Component* component) {
  target = component != nullptr ? component->transform() : nullptr;
  lastTargetPosition = engine::Vector3::zero;
  lastTargetRotation = engine::Quaternion::identity;
}

void BoardCameraFacer::FaceNow() { CameraFacer::FaceAlong(self, target.Get()); }

void BoardCameraFacer::Update() {
  const engine::Transform* faced = target.Get();
  if (faced == nullptr || !faced->gameObject()->activeInHierarchy()) return;
  // The dot product is the cosine of half the angle between the rotations, so turns below roughly
  // 0.16 degrees are ignored.
  const bool rotated = engine::Quaternion::Dot(faced->rotation(), lastTargetRotation) <= 0.999999f;
  if (!CameraFacer::Moved(faced->position(), lastTargetPosition) && !rotated) return;
  CameraFacer::FaceAlong(self, faced);
  lastTargetPosition = faced->position();
  lastTargetRotation = faced->rotation();
}

}  // namespace game
