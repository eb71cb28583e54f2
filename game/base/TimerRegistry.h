#pragma once
// The running timers of the base, as the player-data loader and the base
// actions hand them over, and how long a building still waits. Expired
// timers stay and give 0; Clear replaces the whole list.

#include <cstdint>
#include <vector>

#include "game/base/BuildingTimer.h"

namespace game {

class Building;

class TimerRegistry {
 public:
  static TimerRegistry& Instance();
  static void ResetToStart();

  void Clear() { timers = {}; }
  void Add(const BuildingTimer& entry);
  std::vector<BuildingTimer> GetTimersOfBuilding(int32_t buildingId) const;
  // The largest time left over the building's timers, never below 0.
  int32_t GetRemainingSeconds(int32_t buildingId) const;

  // The buildings of a type (not under work) with output ready and no
  // running timer, and the sum of their output.
  static std::vector<Building*> GetReadyBuildings(int32_t typeId);
  static int32_t CountReadyBuildings(int32_t typeId);
  static int32_t SumReadyAmount(int32_t typeId);

  std::vector<BuildingTimer> timers;
  // Set while the base action bar's collect request is in flight; cleared
  // once the loader rebuilt the list.
  bool pending = false;

 private:
  TimerRegistry() = default;
};

}  // namespace game
