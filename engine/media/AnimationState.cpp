/*
 * Moves one clip's time and weight forward by each slice of seconds passed to Advance, and reads
 * the time back as a wrapped or clamped fraction. Time is stored unwrapped; only normalizedTime
 * folds it. The wrap mode is resolved afresh on each use, so a change on the state or its owner
 * acts at once.
 */
#include "engine/media/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/media/Animation.h"

namespace engine {

AnimationState::AnimationState(Animation* owner, std::string name, std::shared_ptr<AnimationClip> clip)
    : Object(std::move(name)), owner_(owner), clip_(std::move(clip)), wrapMode_(clip_->wrapMode()) {}

void AnimationState::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled) owner_->NoteMayPlay();
}

void AnimationState::SetWeight(float weight) {
  // Setting a weight by hand cancels a fade, which would otherwise overwrite it on the next
  // Advance.
  weight_ = weight;
  fading_ = false;
}

WrapMode AnimationState::effectiveWrapMode() const {
  if (wrapMode_ != WrapMode::Default) return wrapMode_;
  if (owner_ != nullptr && owner_->wrapMode() != WrapMode::Default) return owner_->wrapMode();
  return WrapMode::Once;
}

float AnimationState::normalizedTime() const {
  const float len = length();
  if (!(len > 0.0f)) return 0.0f;
  const float n = time_ / len;
  switch (effectiveWrapMode()) {
    case WrapMode::Loop:
      return Mathf::Repeat(n, 1.0f);
    case WrapMode::PingPong:
      return Mathf::PingPong(n, 1.0f);
    default:
      return Mathf::Clamp01(n);
  }
}

void AnimationState::StopNow() {
  enabled_ = false;
  time_ = 0.0f;
  fading_ = false;
}

void AnimationState::FadeTo(float target, float fadeLength, bool stopWhenDone) {
  fading_ = true;
  fadeTarget_ = target;
  // The rate is per unit of weight: a 0.5 s fade moves 2 per second, so a state at weight 0.5
  // fades out in 0.25 s.
  fadeRate_ = 1.0f / fadeLength;
  stopWhenFaded_ = stopWhenDone;
}

void AnimationState::Advance(float seconds) {
  if (!enabled_ || seconds <= 0.0f) return;
  if (fading_) {
    const float step = fadeRate_ * seconds;
    // Clamping to the target makes the weight land exactly on it, which the equality test below
    // relies on.
    weight_ = weight_ < fadeTarget_ ? std::min(weight_ + step, fadeTarget_) : std::max(weight_ - step, fadeTarget_);
    if (weight_ == fadeTarget_) {
      fading_ = false;
      if (stopWhenFaded_) {
        StopNow();
        return;
      }
    }
  }
  // A state at speed 0 is driven by its owner's script (time set by hand):
  // the engine neither moves nor ends it.
  const float step = seconds * speed_;
  if (step == 0.0f) return;
  time_ += step;
  if (effectiveWrapMode() != WrapMode::Once) return;
  const float len = length();
  if ((step > 0.0f && time_ >= len) || (step < 0.0f && time_ <= 0.0f)) StopNow();
}

}  // namespace engine
