#pragma once
// Lets a map structure sit among the world's detectors (list 11) with a
// range, so that the stealth pass reveals hidden entities near it. It
// searches nothing.

#include "game/battle/core/TargetSensor.h"

namespace game {

class PassiveSensor : public TargetSensor {
 public:
  PassiveSensor(CombatEntity* owner, float range) : TargetSensor(owner, Fixed::FromFloat(range)) {}
};

}  // namespace game
