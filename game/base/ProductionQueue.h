#pragma once
// The unit production queue of one production building: items in
// production order, each a unit type with a count, produced one unit after
// another from a start time. The player data loader keeps one per building
// id. Units are numbered across the whole queue from 0: the first item's
// units first, then the second item's, and so on.

#include <cstdint>
#include <limits>
#include <vector>

#include "game/models/UnitCountEntry.h"

namespace game {

class ProductionQueue {
 public:
  static constexpr int32_t kNoUnit = std::numeric_limits<int32_t>::max();

  // Production order: the first item is the one in production.
  std::vector<UnitCountEntry>& GetItems() { return items; }
  const std::vector<UnitCountEntry>& GetItems() const { return items; }
  // The sum of the item counts.
  int32_t GetUnitCount() const;
  // The sum of count x army space per unit.
  int32_t GetArmySpace() const;

  bool IsBoosted() const { return boosted; }
  int32_t GetBoostValue() const { return boostValue; }
  // Turns the boost on or off with its percent for every item; asking for
  // the state the queue is already in changes nothing, whatever the value.
  void SetBoost(bool on, int32_t value);
  // Appends the entry; a boosted queue marks it and gives it the boost
  // value, looked up from the owner building's type and level while unknown.
  void Enqueue(UnitCountEntry entry);

  // Seconds until every queued unit is produced (Algorithms of the queue:
  // a held queue counts its first unit as done and its clock stands still).
  int32_t GetRemainingSeconds() const;
  // The item holding unit n; -1 when n is not below the unit count.
  int32_t IndexOfUnit(int32_t n) const;
  // Game-clock seconds at which unit n is done, after the owner building's
  // running work; an empty queue answers with the end of that work for any
  // n, and a queue that is not empty kNoUnit for n past its units.
  int32_t GetUnitFinishTime(int32_t n) const;
  // GetUnitFinishTime(n) - referenceSeconds; kNoUnit when there is no unit n.
  int32_t SecondsUntilUnit(int32_t n, int64_t referenceSeconds) const;

  std::vector<UnitCountEntry> items;
  // Game-clock milliseconds the current first unit counts from; 0: not started.
  int64_t startTimeMs = 0;
  int32_t spareCounter = 0;
  // While set, the first unit counts as finished and the clock stands still.
  bool held = false;
  // Units already consumed by one army-full estimate.
  int32_t simulationCursor = 0;
  int64_t receivedAtMs = 0;
  int32_t ownerBuildingId = 0;
  bool boosted = false;
  // Boost percent of every item while boosted; 0: not looked up yet.
  int32_t boostValue = 0;
  // The production building's step: the type of the last unit delivered,
  // and game-clock milliseconds of its last step (0: none yet).
  TroopType lastType{};
  int64_t lastStepTimeMs = 0;

 private:
  int32_t LookUpBoostValue() const;
};

}  // namespace game
