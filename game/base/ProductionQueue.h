#pragma once
// The unit production queue of one production building: items in
// production order, each a unit type with a count, produced one unit after
// another from a start time. The player data loader keeps one per building
// id. So far the record and its counts; the time rules come with the
// production buildings.

#include <cstdint>
#include <vector>

#include "game/models/UnitCountEntry.h"

namespace game {

class ProductionQueue {
 public:
  // Production order: the first item is the one in production.
  std::vector<UnitCountEntry>& GetItems() { return items; }
  const std::vector<UnitCountEntry>& GetItems() const { return items; }
  // The sum of the item counts.
  int32_t GetUnitCount() const;

  std::vector<UnitCountEntry> items;
  // Game-clock milliseconds the current first unit counts from; 0: not started.
  int64_t startTimeMs = 0;
  // While set, the first unit counts as finished and the clock stands still.
  bool held = false;
  int32_t ownerBuildingId = 0;
};

}  // namespace game
