#include "game/base/ProductionQueue.h"

namespace game {

int32_t ProductionQueue::GetUnitCount() const {
  int32_t total = 0;
  for (const UnitCountEntry& item : items) total += item.count;
  return total;
}

}  // namespace game
