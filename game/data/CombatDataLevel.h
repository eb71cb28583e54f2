#pragma once
// The numbers of one level of a combat data entry, read from one object of
// the entry's level list.

#include <cstdint>

#include "game/core/Fixed.h"

namespace game {

struct CombatDataLevel {
  int32_t Id = 0;     // what the operations receive as their level id
  int32_t Level = 0;  // level number
  Fixed Amount;
  Fixed Radius;
  Fixed CastRange;
  Fixed DamageRadius;
  Fixed Param1;
  Fixed Duration;
  Fixed Param2;
  int16_t Count = 0;  // when at least 1, a flat amount is divided by it
  int32_t IntParam1 = 0;  // of a commander skill's level: its cost before the use count
  int32_t IntParam2 = 0;
  Fixed Param3 = Fixed::FromRaw(Fixed::kOneRaw);
  int32_t IntParam3 = 0;
  int32_t BonusMode = 0;
  int32_t BonusFactor = 0;
  Fixed Param4, Param5, Param6, Param7, Param8, Param9, Param10;
  int32_t IntParam4 = 0;
};

}  // namespace game
