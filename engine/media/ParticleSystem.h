#pragma once
// A particle effect. Headless: nothing is drawn; the system keeps its
// settings and a simple count model (each particle lives startLifetime
// seconds) so tests and the driver can read whether an effect runs and how
// many particles it shows.
//
// Every live system advances once per frame, at the frame's start, by
// Time::deltaTime. After Play it waits startDelay seconds (the value in force
// at each step, so a delay added right after Play still counts), then emits
// emission().rateOverTime particles per second while emission is enabled; a
// non-looping system stops by itself after startDelay + duration. Stopping
// ends emission and leaves the particles to live out (or clears them).
//
// playOnAwake plays the system when it becomes enabled; the first Start
// catches a system whose builder set it up after Awake. Deactivating the
// object stops and clears it.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {

enum class ParticleSystemStopBehavior : int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public MonoBehaviour {
 public:
  // Written through the reference, as the engine's module struct wrote
  // through to its system: ps->emission().enabled = false.
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
  };

  ParticleSystem();
  ~ParticleSystem() override;

  // withChildren reaches the systems on child objects too (inactive ones
  // included), this one first.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Adds count particles at once, playing or not (within maxParticles).
  void Emit(int32_t count);
  // Playing, or particles still alive.
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isEmitting() const;
  int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
  // Particles asked for through Emit since the system was created.
  int64_t emittedCount() const { return emittedCount_; }
  // Seconds into the current cycle (after the start delay).
  float time() const;

  float startDelay() const { return startDelay_; }
  void SetStartDelay(float seconds) { startDelay_ = seconds; }
  float startSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  float startSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  Color startColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  int32_t maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int32_t count) { maxParticles_ = count < 0 ? 0 : count; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  friend class ParticleSystemPump;
  std::vector<ParticleSystem*> Targets(bool withChildren) const;
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void Spawn(int64_t count);
  void Advance(float seconds);

  float startDelay_ = 0.0f;
  float startSize_ = 1.0f;
  float startLifetime_ = 5.0f;
  float startSpeed_ = 5.0f;
  Color startColor_ = Color::white;
  float duration_ = 5.0f;
  bool loop_ = true;
  bool playOnAwake_ = true;
  int32_t maxParticles_ = 1000;
  EmissionModule emission_;

  bool playing_ = false;
  bool paused_ = false;
  double elapsed_ = 0.0;          // scaled seconds since Play, start delay included
  double emitCarry_ = 0.0;        // fraction of a particle owed by the emission rate
  std::vector<float> particles_;  // seconds each live particle has left
  int64_t emittedCount_ = 0;
};

}  // namespace engine
