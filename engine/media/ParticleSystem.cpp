/*
 * Runs each effect as a small state machine over two flags, playing_ and paused_, with a clock and
 * a list of remaining lifetimes. The public calls gather their targets and apply the change to
 * each system; PlaySelf and StopSelf make the transitions for one system. The thread's pump calls
 * Advance once a frame, which ages the particles, moves the clock, emits for the part of the frame
 * inside the emission window and stops a finished system. The enable, start and disable callbacks
 * feed the same two transitions.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/ThreadKeep.h"
#include "engine/runtime/Time.h"

namespace engine {

// Advances every live system at the start of each frame, whatever its place
// among the behaviours. Registered while at least one system exists.
class ParticleSystemPump final : public FramePump {
 public:
  // One per thread, for its runtime's particle systems; never destroyed.
  static ParticleSystemPump& Instance() {
    thread_local ParticleSystemPump* pump = ThreadKeep::Keep(new ParticleSystemPump);
    return *pump;
  }
  void Add(ParticleSystem* system) {
    if (systems_.empty()) FramePumps::Add(this);
    systems_.push_back(system);
  }
  void Remove(ParticleSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
    if (systems_.empty()) FramePumps::Remove(this);
  }
  void Pump() override {
    const float delta = Time::deltaTime();
    for (size_t i = 0; i < systems_.size(); ++i) {
      ParticleSystem* system = systems_[i];
      if (system->isActiveAndEnabled()) system->Advance(delta);
    }
  }

 private:
  std::vector<ParticleSystem*> systems_;
};

ParticleSystem::ParticleSystem() { ParticleSystemPump::Instance().Add(this); }

ParticleSystem::~ParticleSystem() { ParticleSystemPump::Instance().Remove(this); }

// Starts the list with this system and skips it in the child search, so it is neither missed
// without a game object nor handled twice with one.
std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) const {
  std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
  if (!withChildren || gameObject() == nullptr) return out;
  for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    if (system != this) out.push_back(system);
  }
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* system : Targets(withChildren)) system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* system : Targets(withChildren)) system->StopSelf(behavior);
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* system : Targets(withChildren)) {
    // A stopped, empty system is left alone: marked as paused, its next PlaySelf would only lift
    // the pause and not start it.
    if (system->playing_ || !system->particles_.empty()) system->paused_ = true;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* system : Targets(withChildren)) system->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (ParticleSystem* system : Targets(withChildren)) {
    if (system->playing_ || !system->particles_.empty()) return true;
  }
  return false;
}

void ParticleSystem::PlaySelf() {
  if (paused_) {
    paused_ = false;  // resumes where it was
    return;
  }
  if (playing_) return;
  playing_ = true;
  // Only a fresh start rewinds the clock, so the start delay runs again; calling Play on a running
  // system changes nothing.
  elapsed_ = 0.0;
  emitCarry_ = 0.0;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  playing_ = false;
  paused_ = false;
  elapsed_ = 0.0;
  emitCarry_ = 0.0;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Emit(int32_t count) {
  if (count <= 0) return;
  emittedCount_ += count;
  Spawn(count);
}

void ParticleSystem::Spawn(int64_t count) {
  // Room goes negative when maxParticles was lowered below the live count; the loop then adds
  // nothing, and the surplus particles live out their time.
  const int64_t room = static_cast<int64_t>(maxParticles_) - static_cast<int64_t>(particles_.size());
  const int64_t n = std::min(count, room);
  for (int64_t i = 0; i < n; ++i) particles_.push_back(startLifetime_);
}

bool ParticleSystem::isEmitting() const { return isPlaying() && emission_.enabled && elapsed_ >= startDelay_; }

float ParticleSystem::time() const {
  if (!playing_) return 0.0f;
  const double t = std::max(0.0, elapsed_ - startDelay_);
  // A zero, negative or NaN duration has no cycle to measure, and fmod by zero would give NaN.
  if (!(duration_ > 0.0f)) return 0.0f;
  return static_cast<float>(loop_ ? std::fmod(t, static_cast<double>(duration_)) : std::min(t, double{duration_}));
}

void ParticleSystem::Advance(float seconds) {
  // A pause freezes the living particles as well as the clock.
  if (paused_ || seconds <= 0.0f) return;
  for (float& left : particles_) left -= seconds;
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](float left) { return left <= 0.0f; }),
                   particles_.end());
  if (!playing_) return;

  const double before = elapsed_;
  elapsed_ += seconds;
  const double start = startDelay_;
  const double end = loop_ ? std::numeric_limits<double>::infinity() : start + duration_;
  // Only the overlap of this frame with the window from start to end emits. With a delay of 0.25
  // s, a frame from 0.125 to 0.5 s and a rate of 10, the overlap is 0.25 s: 2.5 particles are due,
  // two are spawned and 0.5 is carried.
  const double from = std::max(before, start);
  const double to = std::min(elapsed_, end);
  const double rate = emission_.rateOverTime;
  if (emission_.enabled && to > from && rate > 0.0 && std::isfinite(rate)) {
    emitCarry_ += (to - from) * rate;
    const double whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    Spawn(SaturateToInt64(whole));
  }
  // Checked after emission, so the last partial frame still gives its particles. A looping system
  // has an infinite end and never stops here.
  if (elapsed_ >= end) StopSelf(ParticleSystemStopBehavior::StopEmitting);
}

void ParticleSystem::OnEnable() {
  // Before the first Start the builder may still be setting the system up.
  if (started() && playOnAwake_) PlaySelf();
}

void ParticleSystem::Start() {
  // The playing_ test keeps a system that was played and then paused before its first Start from
  // being resumed by PlaySelf.
  if (playOnAwake_ && !playing_) PlaySelf();
}

// Clearing both flags here lets OnEnable begin a new run instead of resuming the old one.
void ParticleSystem::OnDisable() { StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear); }

}  // namespace engine
