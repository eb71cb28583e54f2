/*
 * Stores the last state name asked for on each layer and the parameters by name, and answers reads
 * with a default when nothing was stored. Reads use find, so asking for an unknown name adds no
 * entry.
 */
#include "engine/media/Animator.h"

namespace engine {

void Animator::Play(const std::string& stateName, int32_t layer, float normalizedTime) {
  states_[layer < 0 ? 0 : layer] = stateName;
  // One value serves all layers: the latest Play overwrites it.
  lastNormalizedTime_ = normalizedTime;
}

std::string Animator::currentStateName(int32_t layer) const {
  auto it = states_.find(layer);
  return it == states_.end() ? std::string() : it->second;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

int32_t Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

}  // namespace engine
