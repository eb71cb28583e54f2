#pragma once
// The legacy particle emitter. Headless: nothing is drawn; the emitter keeps
// its settings and a plain list of particles that age once per frame (at the
// frame's start, by Time::deltaTime) while the component is enabled and its
// object active: each loses energy and moves by its velocity, and goes at 0.
// While `emit` is on it emits (minEmission + maxEmission) / 2 particles per
// second. New particles take the middle of each min..max range, so no random
// number is drawn (the engine's Random sequence stays the game's own).

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float energy = 0.0f;       // seconds left
  float startEnergy = 0.0f;  // seconds it was born with
  float size = 0.0f;
  float rotation = 0.0f;
  float angularVelocity = 0.0f;
  Color color = Color::white;
};

class ParticleEmitter : public Behaviour {
 public:
  ParticleEmitter();
  ~ParticleEmitter() override;

  bool emit() const { return emit_; }
  void SetEmit(bool emit) { emit_ = emit; }

  // Emits the middle of minEmission..maxEmission particles / count particles.
  void Emit();
  void Emit(int32_t count);
  void ClearParticles() { particles_.clear(); }

  int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
  // A copy, as the engine handed out; SetParticles replaces the whole list.
  std::vector<Particle> particles() const { return particles_; }
  void SetParticles(std::vector<Particle> particles);

  float minSize() const { return minSize_; }
  void SetMinSize(float size) { minSize_ = size; }
  float maxSize() const { return maxSize_; }
  void SetMaxSize(float size) { maxSize_ = size; }
  float minEnergy() const { return minEnergy_; }
  void SetMinEnergy(float seconds) { minEnergy_ = seconds; }
  float maxEnergy() const { return maxEnergy_; }
  void SetMaxEnergy(float seconds) { maxEnergy_ = seconds; }
  float minEmission() const { return minEmission_; }
  void SetMinEmission(float perSecond) { minEmission_ = perSecond; }
  float maxEmission() const { return maxEmission_; }
  void SetMaxEmission(float perSecond) { maxEmission_ = perSecond; }
  Vector3 worldVelocity() const { return worldVelocity_; }
  void SetWorldVelocity(const Vector3& v) { worldVelocity_ = v; }
  Vector3 localVelocity() const { return localVelocity_; }
  void SetLocalVelocity(const Vector3& v) { localVelocity_ = v; }
  Vector3 rndVelocity() const { return rndVelocity_; }
  void SetRndVelocity(const Vector3& v) { rndVelocity_ = v; }

  // Most particles the list holds; emission beyond it is dropped.
  static constexpr int32_t kMaxParticles = 16250;

 private:
  friend class ParticleEmitterPump;
  void Spawn(int64_t count);
  void Advance(float seconds);

  bool emit_ = true;
  float minSize_ = 0.1f;
  float maxSize_ = 0.1f;
  float minEnergy_ = 3.0f;
  float maxEnergy_ = 3.0f;
  float minEmission_ = 50.0f;
  float maxEmission_ = 50.0f;
  Vector3 worldVelocity_;
  Vector3 localVelocity_;
  Vector3 rndVelocity_;
  std::vector<Particle> particles_;
  double emitCarry_ = 0.0;
};

}  // namespace engine
