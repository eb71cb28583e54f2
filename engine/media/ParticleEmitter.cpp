/*
 * Turns a middle emission rate and elapsed time into a capped list of moving particles. An emitter
 * joins its thread's pump on construction and leaves it on destruction; once a frame the pump
 * passes the frame time to Advance for the enabled ones. Advance ages the list and then emits
 * through Spawn, which both Emit overloads also use, so emission meets the cap in one place.
 */
#include "engine/media/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/ThreadKeep.h"
#include "engine/runtime/Time.h"

namespace engine {

// Ages every live emitter's particles at the start of each frame. Registered
// while at least one emitter exists.
class ParticleEmitterPump final : public FramePump {
 public:
  // One per thread, for its runtime's emitters; never destroyed.
  static ParticleEmitterPump& Instance() {
    thread_local ParticleEmitterPump* pump = ThreadKeep::Keep(new ParticleEmitterPump);
    return *pump;
  }
  void Add(ParticleEmitter* emitter) {
    if (emitters_.empty()) FramePumps::Add(this);
    emitters_.push_back(emitter);
  }
  void Remove(ParticleEmitter* emitter) {
    emitters_.erase(std::remove(emitters_.begin(), emitters_.end(), emitter), emitters_.end());
    if (emitters_.empty()) FramePumps::Remove(this);
  }
  void Pump() override {
    const float delta = Time::deltaTime();
    for (size_t i = 0; i < emitters_.size(); ++i) {
      ParticleEmitter* emitter = emitters_[i];
      if (emitter->isActiveAndEnabled()) emitter->Advance(delta);
    }
  }

 private:
  std::vector<ParticleEmitter*> emitters_;
};

ParticleEmitter::ParticleEmitter() { ParticleEmitterPump::Instance().Add(this); }

ParticleEmitter::~ParticleEmitter() { ParticleEmitterPump::Instance().Remove(this); }

void ParticleEmitter::SetParticles(std::vector<Particle> particles) {
  if (particles.size() > static_cast<size_t>(kMaxParticles)) particles.resize(kMaxParticles);
  particles_ = std::move(particles);
}

// A range of 2 to 3 gives 2.5, which becomes 2 under the default round-half-to-even mode.
void ParticleEmitter::Emit() { Spawn(SaturateToInt64(std::nearbyint((minEmission_ + maxEmission_) * 0.5))); }

void ParticleEmitter::Emit(int32_t count) { Spawn(count); }

void ParticleEmitter::Spawn(int64_t count) {
  const int64_t room = static_cast<int64_t>(kMaxParticles) - static_cast<int64_t>(particles_.size());
  const int64_t n = std::min(count, room);
  if (n <= 0) return;
  Particle p;
  // Without a game object there is no transform to turn the local velocity, so it is added as it
  // stands.
  if (gameObject() != nullptr) {
    Transform* t = transform();
    p.position = t->position();
    p.velocity = worldVelocity_ + t->TransformDirection(localVelocity_);
  } else {
    p.velocity = worldVelocity_ + localVelocity_;
  }
  p.energy = p.startEnergy = (minEnergy_ + maxEnergy_) * 0.5f;
  p.size = (minSize_ + maxSize_) * 0.5f;
  particles_.insert(particles_.end(), static_cast<size_t>(n), p);
}

void ParticleEmitter::Advance(float seconds) {
  if (seconds <= 0.0f) return;
  for (Particle& p : particles_) {
    p.energy -= seconds;
    p.position += p.velocity * seconds;
    p.rotation += p.angularVelocity * seconds;
  }
  // Removal comes before emission, so dead particles free room under the cap and newborns first
  // age on the next frame.
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.energy <= 0.0f; }),
      particles_.end());
  if (!emit_) return;
  const double rate = (static_cast<double>(minEmission_) + maxEmission_) * 0.5;
  // The negated test also turns away NaN. An infinite rate would leave infinity minus infinity in
  // the carry, a NaN that no later frame could clear.
  if (!(rate > 0.0) || !std::isfinite(rate)) return;
  // At 50 a second and a 0.03125 s frame, 1.5625 particles are due: one is spawned and 0.5625
  // carried, so the next such frame spawns two.
  emitCarry_ += rate * seconds;
  const double whole = std::floor(emitCarry_);
  emitCarry_ -= whole;
  Spawn(SaturateToInt64(whole));
}

}  // namespace engine
