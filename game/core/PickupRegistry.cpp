/*
 * Keeps pickup entries under integer keys, marks them as spawned at a position, hides their
 * objects and pays out their amounts. Granting reads only the entry it is given and leaves the
 * stored ones alone, so removing or marking a paid entry is up to the caller.
 */
#include "game/core/PickupRegistry.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "game/scene/MainSceneController.h"

namespace game {

void PickupRegistry::Add(int32_t kind, int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
  // Other kinds are ignored silently and use up no key.
  if (kind != 1 && kind != 7 && kind != 8 && kind != 9) return;
  PickupEntry entry;
  entry.kind = kind;
  entry.type = kind;
  entry.values = {value1, value2, value3, value4};
  entries_.insert_or_assign(++lastKey_, std::move(entry));
}

void PickupRegistry::Put(int32_t key, PickupEntry entry) { entries_.insert_or_assign(key, std::move(entry)); }

PickupEntry* PickupRegistry::Find(int32_t key) { return entries_.find(key); }

void PickupRegistry::ClearSpawned() {
  for (auto& [key, entry] : entries_) {
    if (entry.state != PickupEntry::kStateSpawned) continue;
    if (engine::GameObject* object = entry.object.Get()) {
      object->SetActive(false);
      // Only the object reference is dropped; the entry stays in the map with its spawned state.
      entry.object.Reset();
    }
  }
}

void PickupRegistry::RevealAt(int32_t key, const engine::Vector3& position) {
  PickupEntry* entry = Find(key);
  if (entry == nullptr) return;
  entry->state = PickupEntry::kStateSpawned;
  entry->position = position;
}

bool PickupRegistry::Grant(const PickupEntry& entry) {
  const int32_t type = entry.type;
  const int32_t amount = entry.values[0];
  if (type < PickupEntry::kTypeResource1 || type > PickupEntry::kTypePremium) return false;
  if (type == PickupEntry::kTypePremium) {
    MainSceneController::AddPremiumResource(amount);
  } else {
    // At most one argument is nonzero: type 2 with amount 50 passes 0, 50, 0.
    MainSceneController::AddResources(type == 1 ? amount : 0, type == 2 ? amount : 0, type == 3 ? amount : 0);
  }
  return true;
}

}  // namespace game
