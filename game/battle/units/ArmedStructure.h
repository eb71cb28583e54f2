#pragma once
// A structure that fights (world category 2): it registers a sensor with
// the battle world, chooses targets and shoots.

#include <cstdint>
#include <memory>

#include "game/battle/core/Fixed.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

class TargetSensor;

class ArmedStructure : public CombatEntity {
 public:
  // Category 2.
  void Init() override;

  // 0 ground, 1 air.
  int32_t layer = 0;
  // Listed among the world's detectors.
  bool detectorFlag = false;
  // Registers as a seeker; chooses which sensor gives the current target.
  bool seeker = true;
};

}  // namespace game
