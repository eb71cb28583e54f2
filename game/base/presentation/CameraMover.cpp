#include "game/base/presentation/CameraMover.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

void CameraMover::Awake() {
  rig = transform();
  camera = rig->Find(kCameraName);
  if (camera == nullptr) return;
  defaultPitch = camera->localEulerAngles().x;
  defaultLocalPose = {camera->localPosition(), camera->localRotation()};
  defaultPose = {camera->position(), camera->rotation()};
  savedRight = rig->right();
  savedForward = rig->forward();
}

void CameraMover::Start() {
  if (camera == nullptr) return;
  const engine::Camera* view = camera->gameObject()->GetComponent<engine::Camera>();
  if (view == nullptr) return;
  const float v = view->fieldOfView();
  const float d = defaultPitch;
  const float c = Mathf::Tan((90.0f - d) * Mathf::Deg2Rad);
  nearFactor = Mathf::Tan((90.0f - d - v / 2.0f) * Mathf::Deg2Rad) - c;
  farFactor = Mathf::Tan((v / 2.0f + 90.0f - d) * Mathf::Deg2Rad) - c;
  halfTan = Mathf::Tan(v / 2.0f * Mathf::Deg2Rad);
  halfWidthFactor = halfTan * view->aspect() / Mathf::Cos((90.0f - d) * Mathf::Deg2Rad);
}

void CameraMover::Update() {
  if (moving) Glide();
}

Vector3 CameraMover::ClampToBounds(const Vector3& position) const {
  const float height = camera ? camera->position().y : 0.0f;
  const float nearEdge = height * nearFactor;
  const float farEdge = height * farFactor;
  const float half = height * halfWidthFactor;
  Vector3 p = position;
  if (farEdge - nearEdge <= boundsMaxZ - boundsMinZ) {
    if (p.z + nearEdge < boundsMinZ) {
      p.z = boundsMinZ - nearEdge;
    } else if (p.z + farEdge > boundsMaxZ) {
      p.z = boundsMaxZ - farEdge;
    }
  } else {
    p.z = 0.0f;
  }
  if (2.0f * half <= boundsMaxX - boundsMinX) {
    if (p.x - half < boundsMinX) {
      p.x = boundsMinX + half;
    } else if (p.x + half > boundsMaxX) {
      p.x = boundsMaxX - half;
    }
  } else {
    p.x = 0.0f;
  }
  return p;
}

void CameraMover::Stop() {
  panVelocityX = zoomVelocity = panVelocityZ = 0.0f;
  yawVelocity = tiltVelocity = spinVelocity = 0.0f;
}

void CameraMover::MoveTo(bool force, const Vector3& position) {
  MoveToPoint(force, Vector3(position.x, 0.0f, position.z));
}

void CameraMover::MoveToPoint(bool force, const Vector3& position) {
  target = ClampToBounds(position);
  moving = force || (rig->position() - target).sqrMagnitude() > moveThresholdSqr;
  if (moving) Stop();
}

void CameraMover::FocusOnObject(const engine::GameObject* object, bool force) {
  if (object == nullptr) return;
  MoveTo(force, object->transform()->position());
}

void CameraMover::Glide() {
  const Vector3 p = rig->position();
  const float dt = engine::Time::deltaTime();
  const float x = Mathf::SmoothDamp(p.x, target.x, smoothVelocity.x, smoothTime, Mathf::Infinity, dt);
  const float z = Mathf::SmoothDamp(p.z, target.z, smoothVelocity.z, smoothTime, Mathf::Infinity, dt);
  const Vector3 next(x, target.y, z);
  rig->SetPosition(next);
  if ((next - target).sqrMagnitude() < arriveSqrDistance) moving = false;
}

void CameraMover::JumpTo(const Vector3& position) {
  rig->SetPosition(position);
  Stop();
  moving = false;
}

void CameraMover::JumpToObject(const engine::GameObject* object) {
  if (object == nullptr) return;
  const Vector3 p = object->transform()->position();
  target = ClampToBounds(Vector3(p.x, 0.0f, p.z));
  JumpTo(target);
}

void CameraMover::FocusOnMainBuilding() {
  Building* main = BaseView::Instance().FindBuildingOfType(1);
  if (main == nullptr) return;
  JumpToObject(main->gameObject());
  if (camera == nullptr) return;
  camera->SetLocalPosition(defaultLocalPose.position);
  camera->SetLocalRotation(defaultLocalPose.rotation);
}

void CameraMover::SlideToHeight(float height) {
  if (camera == nullptr) return;
  const Vector3 p = camera->position();
  const Vector3 f = camera->forward();
  if (f.y == 0.0f) {
    camera->SetPosition(Vector3(p.x, height, p.z));
    return;
  }
  const float t = (height - p.y) / f.y;
  camera->SetPosition(Vector3(p.x + f.x * t, height, p.z + f.z * t));
}

void CameraMover::SetCameraHeight(float height) { SlideToHeight(height); }

void CameraMover::EaseHeightStep(float goal, float t) {
  if (camera == nullptr) return;
  const float s = std::min(t > 0.0f ? t * t : t, 1.0f);
  SlideToHeight(Mathf::Lerp(camera->position().y, goal, s));
}

void CameraMover::ZoomOutStep(float t) { EaseHeightStep(maxHeight, t); }

void CameraMover::ZoomToHeightStep(float height, float t) { EaseHeightStep(height, t); }

void CameraMover::ResetHeight() {
  if (camera == nullptr) return;
  const Vector3 p = camera->position();
  camera->SetPosition(Vector3(p.x, minHeight, p.z));
  FocusOnMainBuilding();
  SlideToHeight(maxHeight);
}

void CameraMover::SavePose() {
  if (camera != nullptr) savedCameraLocalPose = {camera->localPosition(), camera->localRotation()};
  savedRigLocalPose = {rig->localPosition(), rig->localRotation()};
}

void CameraMover::RestorePose() {
  if (camera != nullptr) {
    camera->SetLocalPosition(savedCameraLocalPose.position);
    camera->SetLocalRotation(savedCameraLocalPose.rotation);
  }
  rig->SetLocalPosition(savedRigLocalPose.position);
  rig->SetLocalRotation(savedRigLocalPose.rotation);
}

Vector3 CameraMover::GetRigPosition() const { return rig != nullptr ? rig->position() : Vector3::zero; }

Vector3 CameraMover::GetCameraPosition() const { return camera ? camera->position() : Vector3::zero; }

}  // namespace game
