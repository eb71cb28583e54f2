/*
 * Pulses a part's scale by a sine around the scale read in Awake, which must run first because
 * both Run and OnDisable build on that value.
 */
#include "game/battle/units/EffectComponent.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "game/battle/units/ModelComponentManager.h"

namespace game {

void EffectComponent::Awake() { baseScale_ = transform()->localScale(); }

void EffectComponent::OnEnable() {
  if (ModelComponentManager* manager = ModelComponentManager::Of(*this)) {
    manager->Add(*this);
    runState = kRunning;
  }
}

void EffectComponent::OnDisable() {
  phase_ = 0.0f;
  transform()->SetLocalScale(baseScale_);
}

void EffectComponent::Detach(EffectComponent* component) {
  if (component == nullptr) return;
  ModelComponentManager* manager = ModelComponentManager::Of(*component);
  if (manager != nullptr && manager->enabled()) manager->Remove(*component);
  component->runState = kIdle;
  component->SetEnabled(false);
}

void EffectComponent::Run(float deltaSeconds) {
  constexpr float kTurn = 6.28318531f;
  // The phase stays below one turn; at 0.25 the sine is 1, so the default amplitude gives 1.08
  // times the base scale.
  phase_ = std::fmod(phase_ + deltaSeconds * rate, 1.0f);
  transform()->SetLocalScale(baseScale_ * (1.0f + amplitude * std::sin(phase_ * kTurn)));
}

}  // namespace game
