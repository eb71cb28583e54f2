#include "game/base/presentation/CameraZoom.h"

#include <algorithm>
#include <memory>

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/core/ClientSession.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

namespace {

CameraZoom*& Slot() { return ClientSession::Held<CameraZoom, CameraZoom*>(); }

// Quiet without an interface root (nothing to route then).
void SetTouch(bool enabled) {
  if (VeskerUI::Find() != nullptr) VeskerUI::SetTouchEnabled(enabled);
}

void TellScreen(CameraZoom::Change change) {
  if (CameraZoom::screenStep != nullptr) CameraZoom::screenStep(change);
}

}  // namespace

CameraZoom& CameraZoom::Instance() {
  if (Slot() == nullptr) Slot() = new CameraZoom();
  return *Slot();
}

void CameraZoom::ResetToStart() {
  if (Slot() == nullptr) return;
  Slot()->DestroyClone();
  delete Slot();
  Slot() = nullptr;
}

engine::Camera* CameraZoom::KitCamera() {
  VeskerUI* kit = VeskerUI::Find();
  return kit != nullptr ? kit->interfaceCamera.Get() : nullptr;
}

void CameraZoom::Capture() {
  if (engine::Camera* kit = KitCamera()) baseSize_ = kit->orthographicSize();
}

void CameraZoom::BeginZoomIn() {
  // A copy gone with its scene leaves no zoom to wait for.
  if (zoomingIn_ && clone_) return;
  engine::Camera* kit = KitCamera();
  if (kit == nullptr) return;
  if (!clone_) {
    // The copy stands where the kit camera stands and sees what it sees.
    engine::Camera* camera = VeskerUI::CopyInterfaceCamera(kit->gameObject()->name() + "(Clone)");
    if (camera == nullptr) return;
    clone_ = camera;
  }
  kit->SetEnabled(false);
  clone_->SetEnabled(true);
  zoomingIn_ = true;
  currentSize_ = baseSize_;
  SetTouch(false);
}

void CameraZoom::Step() {
  engine::Camera* clone = clone_.Get();
  if (clone == nullptr) return;
  const float dt = engine::Time::deltaTime();
  if (zoomingIn_) {
    if (currentSize_ <= 1.0f) return;
    // Slow at first (the 0.01 floor gives 0.15 x the size per second), faster
    // as the size falls.
    currentSize_ += dt * baseSize_ * -15.0f * std::max(1.0f - currentSize_ / baseSize_, 0.01f);
    if (currentSize_ <= 1.0f) {
      currentSize_ = 1.0f;
      clone->SetEnabled(false);
      OnZoomedIn();
    }
    clone->SetOrthographicSize(currentSize_);
    return;
  }
  clone->SetEnabled(true);
  // A zoom-out begun before the zoom-in moved ends too, so that the kit
  // camera is never left off.
  if (baseSize_ > currentSize_) currentSize_ += dt * baseSize_ * 3.0f;
  if (currentSize_ >= baseSize_) {
    Finish();
  } else {
    clone->SetOrthographicSize(currentSize_);
  }
}

void CameraZoom::OnZoomedIn() {
  TellScreen(Change::ZoomedIn);
  SetTouch(true);
}

void CameraZoom::BeginZoomOut() {
  zoomingIn_ = false;
  SetTouch(false);
  TellScreen(Change::ZoomOutBegun);
}

void CameraZoom::FinishZoomOut() {
  if (!zoomingIn_ && clone_) Finish();
}

void CameraZoom::Finish() {
  DestroyClone();
  if (engine::Camera* kit = KitCamera()) kit->SetEnabled(true);
}

void CameraZoom::DestroyClone() {
  engine::Camera* clone = clone_.Get();
  clone_ = {};
  if (clone == nullptr) return;
  clone->SetEnabled(false);
  engine::GameObject* object = clone->gameObject();
  object->transform()->SetParent(nullptr);
  engine::Object::Destroy(object);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::CameraZoom, &CameraZoom::ResetToStart);
}  // namespace

}  // namespace game
