#include "game/battle/core/UnitSensor.h"

namespace game {

UnitSensor::UnitSensor(CombatEntity* owner, int32_t targetLayers_, int32_t kind_, Fixed range)
    : TargetSensor(owner, range) {
  targetLayers = targetLayers_;
  kind = kind_;
  fixedRadius_ = kind_ == 4;
  const Fixed bases[5] = {kBandBase1, kBandBase2, kBandBase3, kBandBase4, kBandBase5};
  if (!kWeightingEnabled) return;
  if (range < kBandScaleThreshold) {
    const Fixed c = Fixed::Multiply(range, kBandScaleFactor);
    for (int i = 0; i < 5; ++i) bandLimits_[i] = Fixed::Multiply(c, bases[i]);
  } else {
    for (int i = 0; i < 5; ++i) bandLimits_[i] = bases[i];
  }
}

}  // namespace game
