#pragma once
// The trap sensor of a map structure: the first targetable ground target in
// range, else the first air target, becomes the sighted entity, and stays it
// while present. It never takes a target or sets a state; its owner reads
// GetSightedTarget after Search.

#include "game/battle/core/TargetSensor.h"

namespace game {

class FirstInRangeSensor : public TargetSensor {
 public:
  FirstInRangeSensor(CombatEntity* owner, float range) : TargetSensor(owner, Fixed::FromFloat(range)) {}

  CombatEntity* GetSightedTarget() const override { return sighted_.Get(); }
  void Search() override;
};

}  // namespace game
