#pragma once
// A scripted battle's map: what MapLoader reads from a map document. The map
// builder spawns the records in dictionary order, which is document order
// (the loot distribution depends on it).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/text/OrderedMap.h"
#include "game/battle/units/MapLoader.h"

namespace game {

// One integer kept and readable, not used by the battle.
struct MapValueHolder {
  int32_t value = 0;
};

class BattleMap {
 public:
  // Kept and readable, not used by the battle; none until a map sets it.
  std::optional<std::string> title;
  // Seconds; the campaign stages take it as the battle's time limit.
  int32_t timeLimit = 0;
  MapValueHolder firstValue;
  MapValueHolder secondValue;
  // By id, in document order.
  engine::OrderedMap<int32_t, MapRecord> records;
};

}  // namespace game
