/*
 * Runs named animation states and the queue behind them. Play and CrossFade enable a state, stop
 * or fade out its rivals and report to the thread's AnimationPump, which then calls Advance each
 * frame. Advance moves the states first, starts queued entries once none is enabled, and finally
 * records whether work remains, so that the pump can drop idle components. Any new code that
 * enables a state or adds to the queue must keep that record true, or the animation stands still.
 */
#include "engine/media/Animation.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/ThreadKeep.h"
#include "engine/runtime/Time.h"

namespace engine {

// Advances the live Animations that may play at the start of each frame,
// whatever their place among the behaviours; one with no state enabled and
// nothing queued leaves the walk until a state starts (an advance changes
// nothing but the animation's own states, so their order does not show).
// Registered while at least one component exists.
class AnimationPump final : public FramePump {
 public:
  // One per thread, for its runtime's animations; never destroyed.
  static AnimationPump& Instance() {
    // The pump is looked up by calling thread, so a component must be created, played and
    // destroyed on the same thread.
    thread_local AnimationPump* pump = ThreadKeep::Keep(new AnimationPump);
    return *pump;
  }
  void Add() {
    if (count_++ == 0) FramePumps::Add(this);
  }
  void Remove(Animation* animation) {
    if (animation->pumped_) {
      // The pump holds raw pointers, so a component has to leave the list before it dies.
      playing_.erase(std::remove(playing_.begin(), playing_.end(), animation), playing_.end());
    }
    if (--count_ == 0) FramePumps::Remove(this);
  }
  void MayPlay(Animation* animation) {
    animation->mayPlay_ = true;
    // The flag keeps a component from being listed twice, which would advance it twice a frame.
    if (animation->pumped_) return;
    animation->pumped_ = true;
    playing_.push_back(animation);
  }
  void Pump() override {
    const float delta = Time::deltaTime();
    constexpr size_t kAhead = 4;  // fetched while the one before runs
    bool anyIdle = false;
    // Walks by index because a push_back during an advance may reallocate the list and would break
    // iterators.
    for (size_t i = 0; i < playing_.size(); ++i) {
      if (i + kAhead < playing_.size()) __builtin_prefetch(playing_[i + kAhead]);
      Animation* animation = playing_[i];
      // A disabled component is not advanced but keeps mayPlay_, so it stays listed and resumes
      // when enabled again.
      if (animation->isActiveAndEnabled()) animation->Advance(delta);
      anyIdle = anyIdle || !animation->mayPlay_;
    }
    if (!anyIdle) return;
    const auto idle = [](Animation* a) {
      if (a->mayPlay_) return false;
      // Cleared together with the removal, so that the next MayPlay lists the component again.
      // remove_if calls this once for each element.
      a->pumped_ = false;
      return true;
    };
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), idle), playing_.end());
  }

 private:
  size_t count_ = 0;
  std::vector<Animation*> playing_;
};

Animation::Animation() { AnimationPump::Instance().Add(); }

Animation::~Animation() { AnimationPump::Instance().Remove(this); }

void Animation::NoteMayPlay() { AnimationPump::Instance().MayPlay(this); }

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
  clip_ = std::move(clip);
  // An existing state of that name keeps the clip it has. A null clip clears the default and
  // leaves the states alone.
  if (clip_ && (*this)[clip_->name()] == nullptr) AddClip(clip_);
}

AnimationState* Animation::AddClip(const std::shared_ptr<AnimationClip>& clip) {
  // A null clip is passed on with an empty name, so the warning is given in one place and
  // clip->name() is not reached.
  return clip ? AddClip(clip, clip->name()) : AddClip(clip, std::string());
}

AnimationState* Animation::AddClip(const std::shared_ptr<AnimationClip>& clip, const std::string& name) {
  if (!clip) {
    Debug::LogWarning("Animation.AddClip: the clip is null");
    return nullptr;
  }
  for (auto& state : states_) {
    if (state->name() != name) continue;
    // Same name: the state takes the new clip and starts over.
    state->StopNow();
    // The state object is reused, so pointers handed out earlier stay valid. Its wrap mode is
    // replaced by the clip's.
    state->clip_ = clip;
    state->wrapMode_ = clip->wrapMode();
    return state.get();
  }
  // States are held by unique_ptr, so their addresses survive growth of the vector.
  states_.push_back(std::unique_ptr<AnimationState>(new AnimationState(this, name, clip)));
  return states_.back().get();
}

AnimationState* Animation::AddClip(const std::string& name, float lengthSeconds, WrapMode wrapMode) {
  return AddClip(AnimationClip::Create(name, lengthSeconds, wrapMode), name);
}

AnimationState* Animation::operator[](const std::string& name) const {
  for (const auto& state : states_) {
    if (state->name() == name) return state.get();
  }
  return nullptr;
}

std::vector<AnimationState*> Animation::states() const {
  std::vector<AnimationState*> out;
  out.reserve(states_.size());
  for (const auto& state : states_) out.push_back(state.get());
  return out;
}

AnimationState* Animation::Find(const std::string& name, const char* what) const {
  AnimationState* state = (*this)[name];
  if (state == nullptr) {
    Debug::LogWarning(std::string("The animation state ") + name + " could not be " + what +
                      " because it couldn't be found!");
  }
  return state;
}

void Animation::StopOthers(const AnimationState* keep, PlayMode mode, float fadeLength) {
  for (auto& state : states_) {
    if (state.get() == keep || !state->enabled_) continue;
    // keep is read here, so it must not be null; callers look the state up first.
    if (mode == PlayMode::StopSameLayer && state->layer_ != keep->layer_) continue;
    if (fadeLength > 0.0f) {
      state->FadeTo(0.0f, fadeLength, true);
    } else {
      state->StopNow();
    }
  }
}

bool Animation::Play(PlayMode mode) {
  if (!clip_) return false;
  return Play(clip_->name(), mode);
}

bool Animation::Play(const std::string& name, PlayMode mode) {
  AnimationState* state = Find(name, "played");
  if (state == nullptr) return false;
  StopOthers(state, mode, 0.0f);
  // The state's time is not touched here, so a state that already plays is not rewound.
  state->enabled_ = true;
  NoteMayPlay();
  state->SetWeight(1.0f);
  return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength, PlayMode mode) {
  // Written as a negation so that a NaN length also plays at once, like zero and negative ones.
  if (!(fadeLength > 0.0f)) {
    Play(name, mode);
    return;
  }
  AnimationState* state = Find(name, "faded in");
  if (state == nullptr) return;
  StopOthers(state, mode, fadeLength);
  if (!state->enabled_) {
    state->enabled_ = true;
    NoteMayPlay();
    // Only a state that was off starts from weight 0; one already playing fades on from its
    // present weight, without a jump.
    state->weight_ = 0.0f;
  }
  state->FadeTo(1.0f, fadeLength, false);
}

AnimationState* Animation::Queue(const std::string& name, float fadeLength, QueueMode queue, PlayMode mode) {
  AnimationState* state = Find(name, "queued");
  if (state == nullptr) return nullptr;
  // With nothing playing there is nothing to wait for, so CompleteOthers starts at once too.
  if (queue == QueueMode::PlayNow || !isPlaying()) {
    CrossFade(name, fadeLength, mode);
  } else {
    // The name is stored, not the state, and is looked up again when its turn comes.
    queue_.push_back({name, fadeLength, mode});
  }
  return state;
}

AnimationState* Animation::PlayQueued(const std::string& name, QueueMode queue, PlayMode mode) {
  return Queue(name, 0.0f, queue, mode);
}

AnimationState* Animation::CrossFadeQueued(const std::string& name, float fadeLength, QueueMode queue, PlayMode mode) {
  return Queue(name, fadeLength, queue, mode);
}

void Animation::Stop() {
  queue_.clear();
  for (auto& state : states_) state->StopNow();
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* state = (*this)[name]) state->StopNow();
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->enabled_; });
}

bool Animation::IsPlaying(const std::string& name) const {
  AnimationState* state = (*this)[name];
  return state != nullptr && state->enabled_;
}

void Animation::Advance(float seconds) {
  for (auto& state : states_) state->Advance(seconds);
  // Entries start in order until one enables a state. An entry whose name is not found only warns,
  // and the next is tried in the same frame. States were advanced before this, so a newly started
  // one first moves next frame.
  while (!queue_.empty() && !isPlaying()) {
    // Taken out before the pop, which destroys the front element.
    Queued next = std::move(queue_.front());
    queue_.pop_front();
    CrossFade(next.name, next.fadeLength, next.mode);
  }
  // Comes last because the queue may just have started a state; too early a false would drop the
  // component from the pump while it plays.
  mayPlay_ = !queue_.empty() || isPlaying();
}

void Animation::PlayAutomatically() {
  if (playAutomatically_ && clip_ && !isPlaying()) Play();
}

void Animation::OnEnable() {
  // Before the first Start the builder may still be setting the component up.
  if (started()) PlayAutomatically();
}

void Animation::Start() { PlayAutomatically(); }

void Animation::OnDisable() {
  if (switchOffWatches_.empty()) return;
  // The list is emptied before any hook wakes, so a watch registered during the loop waits for the
  // next switch-off and does not disturb this walk.
  std::vector<SwitchOffWatch> woken = std::move(switchOffWatches_);
  switchOffWatches_.clear();
  for (const SwitchOffWatch& w : woken) {
    // The weak reference yields null for a behaviour that is gone, and its watch is dropped.
    if (MonoBehaviour* b = w.behaviour.Get()) b->WakeHook(w.hook);
  }
}

void Animation::WakeWhenSwitchedOff(MonoBehaviour* behaviour, Hook hook) {
  if (behaviour == nullptr) return;
  for (const SwitchOffWatch& w : switchOffWatches_) {
    // The same behaviour and hook are kept once, so repeated calls neither grow the list nor wake
    // the hook twice.
    if (w.behaviour.Get() == behaviour && w.hook == hook) return;
  }
  switchOffWatches_.push_back({Ref<MonoBehaviour>(behaviour), hook});
}

}  // namespace engine
