#pragma once
// The behaviours explosion and debris prefabs carry. No game code calls
// them: they act from their own start and update steps, with the settings
// their prefab gives them (the defaults below are a new component's).

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace game {

// Switches its emitters off one by one, then removes its object: after the
// start delay the first emitter stops, and one step delay later the object
// goes at the end of that frame, so the emitters after the first never stop
// here (their object takes them with it).
class EmitterShutdown : public engine::MonoBehaviour {
 public:
  void Start() override;

  float stepDelay = 3.0f;
  std::vector<engine::Ref<engine::ParticleEmitter>> emitters;
  float startDelay = 0.0f;

 private:
  engine::IEnumerator Run();
};

// Removes its object a lifetime after it starts.
class TimedSelfDestruct : public engine::MonoBehaviour {
 public:
  void Start() override;

  float lifetime = 5.0f;
};

// Throws fragments once, at start: the count varied by up to the variance,
// each with a random velocity in the object's own axes.
class BurstSpawner : public engine::MonoBehaviour {
 public:
  void Start() override;

  engine::Ref<engine::GameObject> fragment;  // its rigid body takes the velocity
  float spread = 20.0f;                      // -spread..spread on x and z
  float lift = 20.0f;                        // -lift..lift on y, or lift/2..lift upward only
  int32_t count = 20;
  int32_t variance = 5;
  bool upwardOnly = false;
};

// Scales its emitters' sizes and velocities and their objects' scale by a
// factor, every frame, from the values they had at the first frame: a
// changed factor applies from the next frame and never compounds.
class ParticleScaler : public engine::MonoBehaviour {
 public:
  void Update() override;

  std::vector<engine::Ref<engine::ParticleEmitter>> emitters;
  float scale = 1.0f;

 private:
  struct Recorded {
    float minSize = 0.0f;
    float maxSize = 0.0f;
    engine::Vector3 worldVelocity;
    engine::Vector3 localVelocity;
    engine::Vector3 rndVelocity;
    engine::Vector3 localScale;
  };
  std::vector<Recorded> recorded_;
  bool firstStep_ = true;
};

}  // namespace game
