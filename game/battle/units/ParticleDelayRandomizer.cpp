/*
 * Moves the particle systems by one shared delay, so their start times keep the same offsets from
 * each other.
 */
#include "game/battle/units/ParticleDelayRandomizer.h"

#include "engine/math/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"

namespace game {

void ParticleDelayRandomizer::Start() {
  // With randomize off, chosenDelay is used as already set.
  if (randomize) chosenDelay = engine::Random::Range(minimumDelay, maximumDelay);
  for (engine::ParticleSystem* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
    particles->SetStartDelay(particles->startDelay() + chosenDelay);
  }
}

}  // namespace game
