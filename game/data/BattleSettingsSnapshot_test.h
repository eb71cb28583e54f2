#pragma once
// Test support only: keeps every class-wide target of the battle settings
// table and puts it back, so a test that loads its own values leaves the
// battle defaults to the next test.

#include <cstdint>
#include <tuple>

#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/PathFinder.h"
#include "game/battle/units/Wall.h"

namespace game {

class BattleSettingsSnapshot {
  static auto Refs() {
    using U = UnitSensor;
    using B = BattleUnit;
    using S = BattleSettings;
    return std::tie(U::LongRangeLimit, U::WeightingEnabled, U::BandBase1, U::BandBase2, U::BandBase3,
                    U::EngagedWeightNear, U::EngagedWeightMid, U::EngagedWeightFar, U::BandBase4, U::BandBase5,
                    U::BuildingWeightNear, U::BuildingWeightMid, U::BandScaleThreshold, U::BandScaleFactor,
                    PathFinder::OpenGroundCell, PathFinder::WallCell, PathFinder::OpenedWallCell,
                    PathFinder::DiagonalSurcharge, Wall::MaxModelLevel, BattleWorld::StealthPassInterval,
                    B::HoldSpeed, B::HoldAreaRadius, B::HoldRange, B::HoldParamA, B::HoldDamageKind,
                    B::HoldDodgeRating, S::HitValueMax, S::HitValueMin, S::HitRollRange, S::CriticalChanceMax,
                    S::CriticalChanceMin, S::CriticalRollRange, S::CriticalDamageFactor);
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
