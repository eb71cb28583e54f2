#pragma once
// The class-wide settings of the battle that the battle settings table
// (BattleSettingsTable) overwrites on every load: sensor bands, the
// stealth pass interval, hold-mode unit values, path grid values, the
// highest wall model level, and the hit and critical rules. They are kept
// here, below the battle, where the table writes them; the battle's classes
// name them as their own (UnitSensor::BandBase1 is BandBase1 here), so
// there is one value under two names.

#include <cstdint>

#include "game/core/Fixed.h"

namespace game {

struct BattleSettingsValues {
  // ---- UnitSensor ----
  static inline Fixed BandBase1 = Fixed::FromRaw(8192);           // 4.0
  static inline Fixed BandBase2 = Fixed::FromRaw(16384);          // 8.0
  static inline Fixed BandBase3 = Fixed::FromRaw(24576);          // 12.0
  static inline Fixed BandBase4 = Fixed::FromRaw(8192);           // 4.0
  static inline Fixed BandBase5 = Fixed::FromRaw(16384);          // 8.0
  static inline Fixed BandScaleThreshold = Fixed::FromRaw(8192);  // 4.0
  static inline Fixed BandScaleFactor = Fixed::FromRaw(512);      // 0.25
  static inline bool WeightingEnabled = true;
  static inline Fixed LongRangeLimit = Fixed::FromRaw(8192);      // 4.0
  static inline Fixed EngagedWeightNear = Fixed::FromRaw(512);    // 0.25
  static inline Fixed EngagedWeightMid = Fixed::FromRaw(1024);    // 0.5
  static inline Fixed EngagedWeightFar = Fixed::FromRaw(1536);    // 0.75
  static inline Fixed BuildingWeightNear = Fixed::FromRaw(3072);  // 1.5
  static inline Fixed BuildingWeightMid = Fixed::FromRaw(2560);   // 1.25
  // ---- BattleWorld ----
  static inline Fixed StealthPassInterval = Fixed::FromRaw(675);  // about 0.33 s
  // ---- BattleUnit ----
  static inline Fixed HoldDodgeRating = Fixed::FromRaw(80 * Fixed::kOneRaw);
  static inline Fixed HoldSpeed = Fixed::FromRaw(Fixed::kOneRaw);
  static inline Fixed HoldAreaRadius = Fixed::FromRaw(2 * Fixed::kOneRaw);
  static inline Fixed HoldRange = Fixed::FromRaw(Fixed::kOneRaw);
  static inline int32_t HoldParamA = 1;
  static inline int32_t HoldDamageKind = 2;
  // ---- PathFinder ----
  static inline uint8_t OpenGroundCell = 10;
  static inline uint8_t WallCell = 100;
  static inline uint8_t OpenedWallCell = 11;
  static inline uint8_t DiagonalSurcharge = 4;
  // ---- Wall ----
  static inline int32_t MaxModelLevel = 10;
  // ---- BattleSettings (per thread, as the battle restarts them) ----
  static inline thread_local Fixed HitValueMax = Fixed::FromRaw(100 * Fixed::kOneRaw);
  static inline thread_local Fixed HitValueMin = Fixed::Zero;
  static inline thread_local Fixed HitRollRange = Fixed::FromRaw(100 * Fixed::kOneRaw);
  static inline thread_local Fixed CriticalChanceMax = Fixed::FromRaw(50 * Fixed::kOneRaw);
  static inline thread_local Fixed CriticalChanceMin = Fixed::Zero;
  static inline thread_local Fixed CriticalRollRange = Fixed::FromRaw(100 * Fixed::kOneRaw);
  static inline thread_local Fixed CriticalDamageFactor = Fixed::FromRaw(2 * Fixed::kOneRaw);
};

}  // namespace game
