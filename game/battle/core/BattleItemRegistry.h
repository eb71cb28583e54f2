#pragma once
// The items lying on the battle map that units of the collecting agent mode
// walk to and pick up. The client keeps the items (its pickups); the battle
// takes them from its host on each look and keeps for each, by its key,
// whether a unit has claimed it. An item whose object is gone, or that the
// host no longer lists, is no item to walk to.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/core/FixedVector.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// One item as the host lists it.
struct MapItemEntry {
  int32_t key = 0;
  engine::Ref<engine::GameObject> object;
  FixedVector position;
};

struct BattleMapItem {
  int32_t key = 0;
  engine::Ref<engine::GameObject> object;
  FixedVector position;
  // A unit walks to it; the others look for another.
  bool claimed = false;
  bool Alive() const { return static_cast<bool>(object); }
};

class BattleItemRegistry {
 public:
  static BattleItemRegistry& Instance();
  // The host's items in its order; an item listed before keeps its record
  // (and its claim), one the host no longer lists is dropped.
  const std::vector<std::shared_ptr<BattleMapItem>>& GetItems();
  // Whether the item is among those GetItems gave last.
  static bool Holds(const BattleMapItem* item);
  // The item under the key taken off the map by other than a unit (a tap):
  // from now on no unit walks to it or picks it up, whenever its object
  // goes. The object a tap leaves goes only at the frame's end, and a
  // replay's recorded tap runs in the frame of the tick it came before.
  static void Take(int32_t key);
};

}  // namespace game
