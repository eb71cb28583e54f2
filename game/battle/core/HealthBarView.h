#pragma once
// The bar above a combat entity that shows its health and shield. It runs on
// the engine's frame time; nothing in the simulation reads it.

#include "engine/object/MonoBehaviour.h"

namespace game {

class HealthBarView : public engine::MonoBehaviour {
 public:
  // Called whenever health or shield change; fractions 0 to 1.
  void Show(float shieldFraction, float healthFraction) {
    shieldFraction_ = shieldFraction;
    healthFraction_ = healthFraction;
    dirty_ = true;
  }
  float healthFraction() const { return healthFraction_; }
  float shieldFraction() const { return shieldFraction_; }

  // 1.0 for the units whose bar is always drawn at full size.
  float displayValue = 0.5f;

 private:
  bool dirty_ = false;
  float healthFraction_ = 0.0f;
  float shieldFraction_ = 0.0f;
};

}  // namespace game
