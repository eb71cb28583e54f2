/*
 * Matches the host's current list of map items against the records kept in the calling thread's
 * battle, so that a unit's claim outlives each fresh listing. GetItems rebuilds the kept list;
 * Take and Holds work on the list as it last left it.
 */
#include "game/battle/core/BattleItemRegistry.h"

#include "engine/object/GameObject.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleHost.h"

namespace game {

BattleItemRegistry& BattleItemRegistry::Instance() {
  // Stateless: the items live in the battle of the calling thread.
  static thread_local BattleItemRegistry registry;
  return registry;
}

const std::vector<std::shared_ptr<BattleMapItem>>& BattleItemRegistry::GetItems() {
  std::vector<std::shared_ptr<BattleMapItem>>& items = Battle::Current().mapItems();
  const std::vector<MapItemEntry> listed = BattleHost::Current().MapItems();
  std::vector<std::shared_ptr<BattleMapItem>> next;
  next.reserve(listed.size());
  for (const MapItemEntry& entry : listed) {
    std::shared_ptr<BattleMapItem> kept;
    for (const std::shared_ptr<BattleMapItem>& item : items) {
      if (item->key == entry.key) {
        kept = item;
        break;
      }
    }
    // Only a key not kept so far gets a new record, which starts unclaimed; object and position
    // are refreshed for old and new records alike.
    if (!kept) {
      kept = std::make_shared<BattleMapItem>();
      kept->key = entry.key;
    }
    kept->object = entry.object;
    kept->position = entry.position;
    next.push_back(std::move(kept));
  }
  items = std::move(next);
  return items;
}

void BattleItemRegistry::Take(int32_t key) {
  for (const std::shared_ptr<BattleMapItem>& item : Battle::Current().mapItems()) {
    // The record stays in the list with an empty object, so Alive turns false while Holds still
    // finds it.
    if (item->key == key) item->object.Reset();
  }
}

bool BattleItemRegistry::Holds(const BattleMapItem* item) {
  for (const std::shared_ptr<BattleMapItem>& held : Battle::Current().mapItems()) {
    if (held.get() == item) return true;
  }
  return false;
}

}  // namespace game
