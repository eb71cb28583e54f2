#pragma once
// A placed object of world category 7 that lies in wait and goes off when
// its trigger sensor finds a target in range. This holds its construction
// values; its behaviour (trigger check, shots, states) is not written yet.

#include <cstdint>
#include <memory>

#include "game/core/Fixed.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

class TargetSensor;

class HiddenTrap : public CombatEntity {
 public:
  // Category 7.
  void Init() override;

  int32_t targetLayers = 0;
  int32_t hitMode = 2;
  int32_t damageKind = 0;
  // The class filter of its trigger sensor.
  int32_t triggerFilter = 0;
  Fixed range = Fixed::FromRaw(2048);
  Fixed damage = Fixed::FromRaw(204800);
  Fixed areaRadius = Fixed::FromRaw(4096);
  Fixed effectTime;
  bool ignoreTrigger = false;
  bool targetIsSeeker = false;
  std::shared_ptr<TargetSensor> sensor;
};

}  // namespace game
