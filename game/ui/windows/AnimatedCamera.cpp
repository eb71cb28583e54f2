#include "game/ui/windows/AnimatedCamera.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupBackdropEffect.h"
#include "game/ui/windows/Screen2D.h"

namespace game {

void AnimatedCamera::Awake() {
  if (active) {
    camera_ = gameObject()->GetComponent<engine::Camera>();
    backdrop_ = gameObject()->GetComponent<PopupBackdropEffect>();
    homePosition_ = transform()->position();
    if (engine::Camera* camera = camera_.Get()) homeSize_ = camera->orthographicSize();
    if (engine::Animation* animation = AnimationComponent()) {
      showState_ = (*animation)[std::string(kShowClip)];
      hideState_ = (*animation)[std::string(kHideClip)];
    }
  }
  SetEnabled(false);  // stepped only during a transition
}

void AnimatedCamera::DisableChildCameras() {
  for (auto& camera : cameras_) {
    if (camera) camera->SetEnabled(false);
  }
}

bool AnimatedCamera::PlayShow(Screen2D* screen) {
  if (!active || !showState_) return false;
  screen_ = screen;
  if (screen != nullptr) screen->SetVisible(true);
  Play(std::string(kShowClip));
  if (engine::Camera* camera = camera_.Get()) camera->SetEnabled(false);
  SetEnabled(true);
  DisableChildCameras();
  zoom = 1.0f;
  alpha = 1.0f;
  brightness = 0.0f;
  if (useBackdrop && backdrop_) backdrop_->RequestCapture();
  return true;
}

bool AnimatedCamera::PlayHide(Screen2D* screen) {
  if (!active || !hideState_) return false;
  screen_ = screen;
  Play(std::string(kHideClip));
  SetEnabled(true);
  zoom = 1.0f;
  alpha = 1.0f;
  brightness = 0.0f;
  if (useBackdrop) {
    DisableChildCameras();
    if (backdrop_) backdrop_->RequestCapture();
  }
  return true;
}

void AnimatedCamera::Update() {
  if (!active) return;
  engine::Camera* camera = camera_.Get();
  if (playing_ && camera != nullptr && !camera->enabled()) camera->SetEnabled(true);
  TimescaleIndependentAnimation::Update();
  if (!playing_) return;
  if (useBackdrop) {
    if (PopupBackdropEffect* backdrop = backdrop_.Get()) {
      backdrop->SetZoom(zoom);
      backdrop->tint = engine::Color(brightness, brightness, brightness, alpha);
      backdrop->Enable();
    }
    return;
  }
  if (camera != nullptr) camera->SetOrthographicSize(zoom * homeSize_);
  UpdateCameraRects();
}

void AnimatedCamera::UpdateCameraRects() {
  if (cameras_.empty() || zoom == 0.0f) return;
  const engine::Vector3 d = transform()->position() - homePosition_;
  const float l = (1.0f - zoom) * 0.5f;
  VeskerUI* root = VeskerUI::Find();
  const engine::Vector2 visible = root ? root->visibleSize() : engine::Vector2(VeskerUI::kDesignWidth, VeskerUI::kDesignHeight);
  if (visible.x == 0.0f || visible.y == 0.0f) return;
  for (size_t i = 0; i < cameras_.size() && i < homeRects_.size(); ++i) {
    engine::Camera* camera = cameras_[i].Get();
    if (camera == nullptr) continue;
    const engine::Rect& r = homeRects_[i];
    const engine::Rect rect((r.x - l) / zoom - d.x / visible.x, (r.y - l) / zoom - d.y / visible.y, r.width / zoom,
                            r.height / zoom);
    if (rect.x >= 0.0f && rect.y >= 0.0f && rect.width <= 1.0f && rect.height <= 1.0f) {
      camera->SetRect(rect);
      if (!camera->enabled()) camera->SetEnabled(true);
    }
  }
}

void AnimatedCamera::RestoreCameraRects() {
  for (size_t i = 0; i < cameras_.size() && i < homeRects_.size(); ++i) {
    engine::Camera* camera = cameras_[i].Get();
    if (camera == nullptr) continue;
    camera->SetRect(homeRects_[i]);
    camera->SetEnabled(true);
    if (useBackdrop) {
      if (auto* backdrop = camera->gameObject()->GetComponent<PopupBackdropEffect>()) backdrop->Disable();
    }
  }
}

void AnimatedCamera::OnFinished() {
  RestoreCameraRects();
  if (Screen2D* screen = screen_.Get()) {
    screen_.Reset();
    screen->OnTransitionEnd();
  }
  transform()->SetPosition(homePosition_);
  engine::Camera* camera = camera_.Get();
  if (useBackdrop) {
    if (backdrop_) backdrop_->Disable();
  } else if (camera != nullptr) {
    camera->SetOrthographicSize(homeSize_);
  }
  if (camera != nullptr) camera->SetEnabled(true);
  SetEnabled(false);
}

void AnimatedCamera::AddCamera(engine::Camera* camera) {
  if (!active || camera == nullptr) return;
  for (const auto& c : cameras_) {
    if (c.Get() == camera) return;
  }
  cameras_.emplace_back(camera);
  homeRects_.push_back(camera->rect());
}

void AnimatedCamera::RemoveCamera(engine::Camera* camera) {
  if (!active || camera == nullptr) return;
  for (size_t i = 0; i < cameras_.size(); ++i) {
    if (cameras_[i].Get() != camera) continue;
    if (!camera->enabled()) camera->SetEnabled(true);
    cameras_.erase(cameras_.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < homeRects_.size()) homeRects_.erase(homeRects_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

}  // namespace game
