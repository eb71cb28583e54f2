#include "game/flow/CameraFacer.h"

#include "engine/media/Camera.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "game/models/SceneObjects.h"

namespace game {

using engine::Vector3;

bool CameraFacer::Moved(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() >= 9.9999994e-11f; }

void CameraFacer::FaceAlong(engine::Transform* self, const engine::Transform* camera) {
  if (self == nullptr || camera == nullptr) return;
  self->LookAt(self->position() - camera->forward(), Vector3::up);
}

void CameraFacer::Start() {
  self = transform();
  if (engine::Camera* main = engine::Camera::main()) target = main->transform();
  lastTargetPosition = Vector3::zero;
}

void CameraFacer::SetTarget(const engine::Component* component) {
  target = component != nullptr ? component->transform() : nullptr;
  lastTargetPosition = Vector3::zero;
}

void CameraFacer::Update() {
  const engine::Transform* faced = target.Get();
  if (faced != nullptr && faced->gameObject()->activeInHierarchy()) {
    if (Moved(faced->position(), lastTargetPosition)) {
      Face(faced);
      lastTargetPosition = faced->position();
    }
    return;
  }
  // An ability's own camera stands in; the target stays for when the main
  // camera comes back.
  if (const engine::Camera* effect = SceneObjects::activeEffect.Get()) {
    const engine::Transform* c = effect->transform();
    if (Moved(c->position(), lastTargetPosition)) {
      Face(c);
      lastTargetPosition = c->position();
    }
    return;
  }
  // A new main camera is adopted now and faced once it shows a move.
  if (engine::Camera* main = engine::Camera::main()) target = main->transform();
}

}  // namespace game
