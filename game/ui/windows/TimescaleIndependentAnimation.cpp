/*
 * Drives an engine animation state by hand from real time. Play looks the clip up by name, readies
 * its state and clears the elapsed time; Update then calls Step while playing_ is set, and Step
 * turns elapsed time into a normalized position until the clip ends or loops. current_, elapsed_,
 * playing_ and finished_ carry this from frame to frame, and the virtual hooks let derived classes
 * react to a start, stop, finish or loop.
 */
#include "game/ui/windows/TimescaleIndependentAnimation.h"

#include <algorithm>

#include "engine/media/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

engine::Animation* TimescaleIndependentAnimation::AnimationComponent() const {
  return gameObject() ? gameObject()->GetComponent<engine::Animation>() : nullptr;
}

void TimescaleIndependentAnimation::Play(const std::string& clipName) {
  if (engine::AnimationState* state = current_.Get()) {
    if (state->name() == clipName) {
      if (state->normalizedTime() > 0.0f && elapsed_ > 0.0f) {
        playing_ = true;  // a running clip goes on
        return;
      }
    } else if (elapsed_ > 0.0f) {
      Stop();
    }
  }
  engine::Animation* animation = AnimationComponent();
  engine::AnimationState* state = animation ? (*animation)[clipName] : nullptr;
  current_ = state;
  if (state == nullptr) return;
  state->SetWeight(1.0f);
  // Taken from the clip again, since StartAt may have left this state on Once.
  state->SetWrapMode(state->clip()->wrapMode());
  state->SetLayer(1);
  state->SetBlendMode(engine::AnimationBlendMode::Blend);
  state->SetNormalizedTime(0.0f);
  state->SetSpeed(0.0f);
  state->SetEnabled(true);
  elapsed_ = 0.0f;
  OnStarted();
  playing_ = true;
  skipNextStep_ = true;
  finished_ = false;
}

// The clip is set as the default, which PlayDefault and Restart ask for, and also added under its
// name, which Play looks up. Nothing starts until one of them is called.
TimescaleIndependentAnimation* TimescaleIndependentAnimation::AttachOneShot(engine::GameObject* object,
                                                                           const std::string& clipName,
                                                                           float seconds) {
  auto* animation = object->GetComponent<engine::Animation>();
  if (animation == nullptr) animation = object->AddComponent<engine::Animation>();
  animation->SetPlayAutomatically(false);
  animation->SetClip(engine::AnimationClip::Create(clipName, seconds, engine::WrapMode::Once));
  animation->AddClip(animation->clip(), clipName);
  return object->AddComponent<TimescaleIndependentAnimation>();
}

void TimescaleIndependentAnimation::PlayDefault() {
  engine::Animation* animation = AnimationComponent();
  if (animation == nullptr || !animation->clip()) return;
  Play(animation->clip()->name());
}

void TimescaleIndependentAnimation::Restart() {
  Stop();
  PlayDefault();
}

// Keeps current_, so the stopped state can still be read; with no current state nothing happens,
// not even OnStopped.
void TimescaleIndependentAnimation::Stop() {
  engine::AnimationState* state = current_.Get();
  if (state == nullptr) return;
  state->SetEnabled(false);
  state->SetWeight(0.0f);
  state->SetLayer(0);
  state->SetNormalizedTime(0.0f);
  elapsed_ = 0.0f;
  OnStopped();
  playing_ = false;
}

void TimescaleIndependentAnimation::StartAt(const std::string& clipName, float normalizedTime) {
  if (engine::AnimationState* state = current_.Get()) state->SetEnabled(false);
  engine::Animation* animation = AnimationComponent();
  engine::AnimationState* state = animation ? (*animation)[clipName] : nullptr;
  current_ = state;
  if (state == nullptr) return;
  state->SetEnabled(true);
  state->SetWeight(1.0f);
  state->SetWrapMode(engine::WrapMode::Once);
  state->SetLayer(1);
  state->SetBlendMode(engine::AnimationBlendMode::Blend);
  state->SetNormalizedTime(normalizedTime);
}

void TimescaleIndependentAnimation::Update() {
  if (playing_) Step();
}

std::string TimescaleIndependentAnimation::GetCurrentClipName() const {
  engine::AnimationState* state = current_.Get();
  return state ? state->name() : std::string();
}

void TimescaleIndependentAnimation::Step() {
  engine::AnimationState* state = current_.Get();
  if (finished_) {
    // The hook may start another clip, which clears finished_ and so escapes the stop below. Play
    // of the same clip does not: while elapsed_ is above 0 it returns early. Restart goes through
    // Stop, which clears elapsed_, and so does start over.
    OnFinished();
    if (finished_) {
      if (engine::AnimationState* now = current_.Get()) now->SetEnabled(false);
      playing_ = false;
      elapsed_ = 0.0f;
    }
    return;
  }
  if (state == nullptr) return;
  if (!state->enabled()) state->SetEnabled(true);
  // The first frame's delta may cover time from before the clip began, so it is not counted.
  if (skipNextStep_) {
    skipNextStep_ = false;
  } else {
    elapsed_ += std::min(VeskerUI::realDelta(), kMaxStep);
  }
  const float length = state->length();
  // A clip of length 0 fails this test even at elapsed_ 0, so there is no division by 0 here.
  if (elapsed_ < length) {
    state->SetNormalizedTime(elapsed_ / length);
    return;
  }
  const engine::WrapMode mode = state->effectiveWrapMode();
  if (mode != engine::WrapMode::Loop && mode != engine::WrapMode::PingPong) {
    state->SetNormalizedTime(1.0f);
    finished_ = true;  // the hook runs on the next step
    return;
  }
  // A looping clip of no length stays at its start.
  state->SetNormalizedTime(length > 0.0f ? elapsed_ / length : 0.0f);
  OnLooped();
}

}  // namespace game
