#pragma once
// The sensor of battle units (category 3) other than healers, and the base of
// the commanders' sensor. Targets are reached from their edge (a target
// radius), and distance bands weight targets others engage and buildings.
// This holds its construction: the band limits scale with short ranges.
// Its searches are not written yet: until they are, it finds nothing.

#include <cstdint>

#include "game/battle/core/TargetSensor.h"

namespace game {

class UnitSensor : public TargetSensor {
 public:
  static constexpr Fixed kBandBase1 = Fixed::FromRaw(8192);   // 4.0
  static constexpr Fixed kBandBase2 = Fixed::FromRaw(16384);  // 8.0
  static constexpr Fixed kBandBase3 = Fixed::FromRaw(24576);  // 12.0
  static constexpr Fixed kBandBase4 = Fixed::FromRaw(8192);   // 4.0
  static constexpr Fixed kBandBase5 = Fixed::FromRaw(16384);  // 8.0
  static constexpr Fixed kBandScaleThreshold = Fixed::FromRaw(8192);  // 4.0
  static constexpr Fixed kBandScaleFactor = Fixed::FromRaw(512);      // 0.25
  static constexpr bool kWeightingEnabled = true;

  UnitSensor(CombatEntity* owner, int32_t targetLayers_, int32_t kind_, Fixed range);

  Fixed GetTargetRadius() const { return targetRadius_; }
  bool HasFixedRadius() const { return fixedRadius_; }
  Fixed GetBandLimit(int index) const { return bandLimits_[index - 1]; }  // 1 to 5

 protected:
  Fixed targetRadius_;
  // Kind 4: the radius is never derived from a target.
  bool fixedRadius_ = false;
  Fixed bandLimits_[5];
};

// The sensor of commanders (category 4).
class CommanderSensor : public UnitSensor {
 public:
  using UnitSensor::UnitSensor;
};

}  // namespace game
