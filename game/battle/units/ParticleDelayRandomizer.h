#pragma once
// Staggers the start of a prefab's particle effects: at start every particle
// system on the object and below it gets the chosen delay added to its start
// delay, a fresh engine-random one between the two bounds unless randomize
// is off. Presentation only; it never reaches the simulation.

#include "engine/object/MonoBehaviour.h"

namespace game {

class ParticleDelayRandomizer : public engine::MonoBehaviour {
 public:
  void Start() override;

  bool randomize = true;
  float minimumDelay = 0.0f;
  float maximumDelay = 1.0f;
  float chosenDelay = 0.0f;
};

}  // namespace game
