/*
 * Each update advances the base animation, then copies the tint, overlay and current frame image
 * onto the element cached in Awake(). Playback can begin from Start() or from a later enable, and
 * both endings, stopped and finished, go through RestoreColors(). With no element on the object,
 * Awake() disables the component.
 */
#include "game/ui/windows/VeskerUIAnimation.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

void VeskerUIAnimation::Awake() {
  element_ = gameObject()->GetComponent<Element2D>();
  if (!element_) {
    SetEnabled(false);
    return;
  }
  SetEnabled(true);
  startAlpha_ = tint.a;
  frameCount_ = static_cast<int32_t>(frames.size());
}

void VeskerUIAnimation::PlayOnEnable() {
  if (!playOnEnable || IsPlaying()) return;
  PlayDefault();
  if (animateTint && element_) element_->SetAlpha(startAlpha_);
}

void VeskerUIAnimation::Start() {
  PlayOnEnable();
  started_ = true;
}

void VeskerUIAnimation::OnEnable() {
  // An enable before Start() is ignored, as Start() makes that first play itself.
  if (started_) PlayOnEnable();
}

void VeskerUIAnimation::OnDisable() {
  if (playOnEnable && IsPlaying()) Stop();
}

void VeskerUIAnimation::Update() {
  if (!playing_) return;
  Step();
  Element2D* element = element_.Get();
  // playing_ is read again because Step() may end the clip, and a late tint would overwrite the
  // reset colours.
  if (element == nullptr || !playing_) return;
  if (animateTint) element->SetColor(tint.r, tint.g, tint.b, tint.a);
  if (animateOverlay) element->SetOverlayColor(overlay.r, overlay.g, overlay.b, overlay.a);
  if (!animateFrames) return;
  frameTimer_ += VeskerUI::realDelta();
  if (frameTimer_ <= frameInterval) return;
  // The remainder carries over: at interval 0.1 a timer of 0.35 leaves 0.25, so later updates
  // catch up one frame each.
  frameTimer_ -= frameInterval;
  const float rounded = std::nearbyint(framePosition);  // halves to even
  // Negated so that NaN is rejected too.
  if (!(rounded >= 0.0f && rounded < static_cast<float>(frameCount_))) return;
  const auto i = static_cast<size_t>(rounded);
  if (i >= frames.size() || !frames[i]) return;
  auto* label = dynamic_cast<Label2D*>(element);
  if (label == nullptr) throw std::bad_cast();
  label->CopyImageFrom(frames[i].Get());
}

void VeskerUIAnimation::RestoreColors() {
  if (element_ && restoreColors && (animateTint || animateOverlay)) element_->ResetColor();
}

void VeskerUIAnimation::OnStopped() { RestoreColors(); }

void VeskerUIAnimation::OnFinished() {
  RestoreColors();
  if (element_) element_->RaiseAnimationEnd();
}

}  // namespace game
