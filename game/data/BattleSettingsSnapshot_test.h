#pragma once
// Test support only: keeps every class-wide target of the battle settings
// table and puts it back, so a test that loads its own values leaves the
// battle defaults to the next test.

#include <cstdint>
#include <tuple>

#include "game/data/BattleSettingsValues.h"

namespace game {

class BattleSettingsSnapshot {
  static auto Refs() {
    using V = BattleSettingsValues;
    return std::tie(V::LongRangeLimit, V::WeightingEnabled, V::BandBase1, V::BandBase2, V::BandBase3,
                    V::EngagedWeightNear, V::EngagedWeightMid, V::EngagedWeightFar, V::BandBase4, V::BandBase5,
                    V::BuildingWeightNear, V::BuildingWeightMid, V::BandScaleThreshold, V::BandScaleFactor,
                    V::OpenGroundCell, V::WallCell, V::OpenedWallCell, V::DiagonalSurcharge, V::MaxModelLevel,
                    V::StealthPassInterval, V::HoldSpeed, V::HoldAreaRadius, V::HoldRange, V::HoldParamA,
                    V::HoldDamageKind, V::HoldDodgeRating, V::HitValueMax, V::HitValueMin, V::HitRollRange,
                    V::CriticalChanceMax, V::CriticalChanceMin, V::CriticalRollRange, V::CriticalDamageFactor);
  }
  using Values = std::tuple<Fixed, bool, Fixed, Fixed, Fixed, Fixed, Fixed, Fixed, Fixed, Fixed, Fixed, Fixed, Fixed,
                            Fixed, uint8_t, uint8_t, uint8_t, uint8_t, int32_t, Fixed, Fixed, Fixed, Fixed, int32_t,
                            int32_t, Fixed, Fixed, Fixed, Fixed, Fixed, Fixed, Fixed, Fixed>;

 public:
  BattleSettingsSnapshot() : saved_(Refs()) {}
  ~BattleSettingsSnapshot() { Refs() = saved_; }
  BattleSettingsSnapshot(const BattleSettingsSnapshot&) = delete;
  BattleSettingsSnapshot& operator=(const BattleSettingsSnapshot&) = delete;

 private:
  Values saved_;
};

}  // namespace game
