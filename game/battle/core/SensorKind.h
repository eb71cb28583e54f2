#pragma once
// The sensor kind of a fighting entity (`BattleUnit::kind`, an armed
// structure's kind, `TargetSensor::kind`): which sensor the battle world
// registers for it and how that sensor searches. The values are the ones
// the entity tables carry.

#include <cstdint>

namespace game {

enum class SensorKind : int32_t {
  Default = 0,        // a plain sensor; a unit model of this kind plays its clips itself
  HighestHealth = 1,  // an armed structure's sensor that picks the healthiest target
  LowestHealth = 2,   // an armed structure's sensor that picks the weakest target
  NearestInBox = 3,   // an armed structure's sensor that picks the nearest target in its box
  FixedRadius = 4,    // a unit sensor whose target radius stays fixed
  Healer = 5,         // heals allies (a unit's healer sensor, a seeking structure's repair sensor)
  MapObjects = 7,     // a unit sensor that also targets map objects
};

}  // namespace game
