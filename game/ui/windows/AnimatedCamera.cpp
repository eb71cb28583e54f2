/*
 * Turns the playback time of a clip into zoom, alpha and brightness and applies them to a camera
 * or its backdrop. PlayShow and PlayHide end another screen's running transition, reset the three
 * values and switch the component on; Update then advances the clip, samples its curves and
 * applies the result. OnFinished puts rectangles, position, size and draw ranges back. The home
 * values come from Awake and AddCamera, so both should run while the cameras stand at rest.
 * cameras_ and homeRects_ are parallel: one index serves a camera and its rectangle.
 */
#include "game/ui/windows/AnimatedCamera.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupBackdropEffect.h"
#include "game/ui/windows/Screen2D.h"

namespace game {

// With active off nothing is looked up, so the clip states stay unset and PlayShow and PlayHide
// return false. Setting active after Awake is therefore too late.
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

namespace {

// Expects keys sorted by time; without keys the value stays as it is. With keys (0 s, 1.0) and
// (0.4 s, 0.8), a time of 0.1 s gives t = 0.25 and a value of 0.95.
void Sample(const std::vector<AnimatedCamera::Key>& keys, float at, float& value) {
  if (keys.empty()) return;
  if (at <= keys.front().time) {
    value = keys.front().value;
    return;
  }
  for (size_t i = 1; i < keys.size(); ++i) {
    if (at > keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    // In sorted keys the time already lies past the previous key here, so the span is positive;
    // the other arm only keeps a zero out of the division.
    const float t = span > 0.0f ? (at - keys[i - 1].time) / span : 1.0f;
    value = keys[i - 1].value + (keys[i].value - keys[i - 1].value) * t;
    return;
  }
  value = keys.back().value;
}

// The sort is stable so that two keys at one time keep their given order and form a step: the
// first value holds up to that time, the second applies just after it.
void SortKeys(std::vector<AnimatedCamera::Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const AnimatedCamera::Key& a, const AnimatedCamera::Key& b) { return a.time < b.time; });
}

}  // namespace

void AnimatedCamera::SetCurves(std::string_view clip, Curves curves) {
  SortKeys(curves.zoom);
  SortKeys(curves.alpha);
  SortKeys(curves.brightness);
  // A clip set again replaces its curves, which keeps one entry per name; SampleClip relies on
  // that when it stops at the first match.
  for (auto& [name, held] : curves_) {
    if (name == clip) {
      held = std::move(curves);
      return;
    }
  }
  curves_.emplace_back(std::string(clip), std::move(curves));
}

void AnimatedCamera::SampleClip() {
  engine::AnimationState* state = GetCurrentState();
  if (state == nullptr) return;
  // Key times are in seconds, so the normalized time is scaled by the clip length: 0.5 of a 0.4 s
  // clip samples at 0.2 s.
  const float at = state->normalizedTime() * state->length();
  for (const auto& [name, curves] : curves_) {
    if (name != state->name()) continue;
    Sample(curves.zoom, at, zoom);
    Sample(curves.alpha, at, alpha);
    Sample(curves.brightness, at, brightness);
    return;
  }
}

void AnimatedCamera::EndRunning(Screen2D* next) {
  if (!enabled() || !playing_) return;
  // The same screen may turn from show to hide midway. Its transition is replaced without
  // OnFinished, so the screen gets no end notice for the first one.
  if (screen_ && screen_.Get() == next) return;
  OnFinished();
  Stop();
}

namespace {

bool RangeOf(const engine::Camera& camera, int& from, int& below) {
  return engine::SoftwareRaster::GroupRangeOf(camera, from, below);
}

// A camera that had no range gets its range cleared, since writing back the zeros in the saved
// fields would set a range it did not have.
void PutRange(engine::Camera& camera, bool had, int from, int below) {
  if (had) {
    engine::SoftwareRaster::SetGroupRange(camera, from, below);
  } else {
    engine::SoftwareRaster::ClearGroupRange(camera);
  }
}

// The range the split found goes back only while the camera still holds the
// one the split set. Another owner that changed it meanwhile (a placement
// window splitting the interface camera, then joining it again) has the
// last word: its old range put back would outlive it, and every window
// opened after it would go undrawn.
template <class Range>
void RestoreRange(engine::Camera& camera, const Range& range) {
  int from = 0, below = 0;
  if (!RangeOf(camera, from, below) || from != range.setFrom || below != range.setBelow) return;
  PutRange(camera, range.had, range.from, range.below);
}

}  // namespace

void AnimatedCamera::SplitDrawing(Screen2D* screen) {
  // An earlier split is undone first; otherwise its narrowed ranges would be recorded below as the
  // ones to go back to. It also leaves nothing marked as saved if one of the checks returns early.
  JoinDrawing();
  VeskerUI* root = VeskerUI::Find();
  engine::Camera* own = camera_.Get();
  engine::Camera* interface = root != nullptr ? root->interfaceCamera.Get() : nullptr;
  if (screen == nullptr || own == nullptr || interface == nullptr || interface == own) return;
  const int group = engine::SoftwareRaster::DrawGroupOf(*screen->transform());
  if (group == engine::SoftwareRaster::kNoGroup) return;
  interfaceRange_ = {true, false, 0, 0, 0, 0};
  interfaceRange_.had = RangeOf(*interface, interfaceRange_.from, interfaceRange_.below);
  ownRange_ = {true, false, 0, 0, 0, 0};
  ownRange_.had = RangeOf(*own, ownRange_.from, ownRange_.below);
  splitInterface_ = interface;
  const int from = interfaceRange_.had ? interfaceRange_.from : engine::SoftwareRaster::kNoGroup;
  // The interface camera stops below the screen's group but is not widened. With the screen in
  // group 5, a range ending at 8 now ends at 5, while one ending at 3 stays at 3. This object's
  // camera takes group 5 and up.
  const int below = interfaceRange_.had ? std::min(interfaceRange_.below, group) : group;
  engine::SoftwareRaster::SetGroupRange(*interface, from, below);
  engine::SoftwareRaster::SetGroupRange(*own, group, std::numeric_limits<int>::max());
  interfaceRange_.setFrom = from;
  interfaceRange_.setBelow = below;
  ownRange_.setFrom = group;
  ownRange_.setBelow = std::numeric_limits<int>::max();
}

// Does nothing without a split, and a second call finds the saved flags cleared. A camera that has
// gone meanwhile is passed over.
void AnimatedCamera::JoinDrawing() {
  if (interfaceRange_.saved) {
    if (engine::Camera* interface = splitInterface_.Get()) RestoreRange(*interface, interfaceRange_);
  }
  if (ownRange_.saved) {
    if (engine::Camera* own = camera_.Get()) RestoreRange(*own, ownRange_);
  }
  interfaceRange_ = {};
  ownRange_ = {};
  splitInterface_.Reset();
}

// False means that no transition began and the screen was not stored, so no OnTransitionEnd will
// follow from this call.
bool AnimatedCamera::PlayShow(Screen2D* screen) {
  if (!active || !showState_) return false;
  // Has to come before screen_ is overwritten, because OnFinished notifies the screen still held
  // there.
  EndRunning(screen);
  screen_ = screen;
  forScreen_ = screen != nullptr;
  showing_ = true;
  if (screen != nullptr) screen->SetVisible(true);
  Play(std::string(kShowClip));
  // The camera stays off until the first Update of the transition switches it on again.
  if (engine::Camera* camera = camera_.Get()) camera->SetEnabled(false);
  SetEnabled(true);
  DisableChildCameras();
  // A value whose curve is empty is not written by sampling, so without this reset it would carry
  // over from the clip played before.
  zoom = 1.0f;
  alpha = 1.0f;
  brightness = 0.0f;
  if (useBackdrop && backdrop_) {
    // The draw groups move to this camera before the capture is requested, so that the capture
    // holds the screen.
    SplitDrawing(screen);
    backdrop_->RestoreCamera();
    backdrop_->RequestCapture();
  }
  return true;
}

bool AnimatedCamera::PlayHide(Screen2D* screen) {
  if (!active || !hideState_) return false;
  EndRunning(screen);
  screen_ = screen;
  forScreen_ = screen != nullptr;
  showing_ = false;
  Play(std::string(kHideClip));
  SetEnabled(true);
  zoom = 1.0f;
  alpha = 1.0f;
  brightness = 0.0f;
  // Without the backdrop the child cameras stay on here, as UpdateCameraRects moves them along
  // with the zoom.
  if (useBackdrop) {
    DisableChildCameras();
    if (backdrop_) {
      SplitDrawing(screen);
      backdrop_->RestoreCamera();
      backdrop_->RequestCapture();
    }
  }
  return true;
}

void AnimatedCamera::Update() {
  if (!active) return;
  // A null screen_ can mean that no screen was given or that it has gone; forScreen_ tells the two
  // apart. A hide does not check visibility.
  if (forScreen_ && playing_) {
    // Gone, or hidden at once while it popped in: what the capture holds is
    // no longer on the screen.
    const Screen2D* screen = screen_.Get();
    if (screen == nullptr || (showing_ && !screen->IsVisible())) {
      OnFinished();
      Stop();
      return;
    }
  }
  engine::Camera* camera = camera_.Get();
  if (playing_ && camera != nullptr && !camera->enabled()) camera->SetEnabled(true);
  TimescaleIndependentAnimation::Update();
  // The base step may have reached the clip's end. Applying the values after that would overwrite
  // the home state just restored.
  if (!playing_) return;
  SampleClip();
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

// Scales each home rectangle about the middle of the viewport and shifts it against the camera's
// own movement. At zoom 2, l is -0.5 and a full rectangle (0, 0, 1, 1) becomes (0.25, 0.25, 0.5,
// 0.5). A movement of a tenth of the visible width shifts it by 0.1.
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
    // A rectangle that fails this test is not applied: the camera keeps its last one, and if
    // PlayShow switched it off it stays off. At zoom 0.5 a full rectangle would start at -0.5 and
    // is refused.
    if (rect.x >= 0.0f && rect.y >= 0.0f && rect.width <= 1.0f && rect.height <= 1.0f) {
      camera->SetRect(rect);
      if (!camera->enabled()) camera->SetEnabled(true);
    }
  }
}

// Switches every listed camera that still exists on, whatever its state was before the transition.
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
  forScreen_ = false;
  RestoreCameraRects();
  if (Screen2D* screen = screen_.Get()) {
    // Cleared before the call, so screen() is already null while the screen handles the end and it
    // is not told twice.
    screen_.Reset();
    screen->OnTransitionEnd();
  }
  transform()->SetPosition(homePosition_);
  engine::Camera* camera = camera_.Get();
  if (useBackdrop) {
    // The capture left the camera drawing nothing of the scene: it draws
    // its own layers again for the next transition.
    if (backdrop_) {
      backdrop_->RestoreCamera();
      backdrop_->Disable();
    }
    JoinDrawing();
  } else if (camera != nullptr) {
    camera->SetOrthographicSize(homeSize_);
  }
  // PlayShow switched the camera off; a transition ended before its first step would otherwise
  // leave it off.
  if (camera != nullptr) camera->SetEnabled(true);
  SetEnabled(false);
}

void AnimatedCamera::AddCamera(engine::Camera* camera) {
  if (!active || camera == nullptr) return;
  // A camera listed already keeps its first home rectangle. Reading it again during a transition
  // would record a scaled one as home.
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
    // The camera may be off because of a running transition, and once it has left the list
    // RestoreCameraRects no longer reaches it.
    if (!camera->enabled()) camera->SetEnabled(true);
    cameras_.erase(cameras_.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < homeRects_.size()) homeRects_.erase(homeRects_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

}  // namespace game
