/*
 * Keeps the battle map's pickups in an ordered map by entry number and takes them from new to
 * spawned. Add numbers its entries itself, while Put and SpawnDrop store under the caller's key in
 * the same map. RevealAt changes the record alone; SpawnDrop also places an object in the scene,
 * which ClearDrops destroys and ClearSpawned hides, and neither of them erases an entry.
 * BindToMapObjects needs the base's placements and the entries' building ids to be set before it
 * runs.
 */
#include "game/models/SceneLink.h"
#include "game/models/PickupRegistry.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/DebugLog.h"
#include "game/models/SceneObjects.h"
#include "game/models/BaseGrid.h"
#include "game/models/PlayerWallet.h"

namespace game {

void PickupRegistry::Add(PickupType kind, int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
  if (kind != PickupType::Resource1 && kind != PickupType::BuildingBound && kind != PickupType::Type8 &&
      kind != PickupType::BattlePoints) {
    return;
  }
  PickupEntry entry;
  entry.kind = kind;
  entry.type = kind;
  entry.values = {value1, value2, value3, value4};
  // The counter is raised before use, so key 0 is not given out. It follows Add alone and takes no
  // notice of keys stored by Put or SpawnDrop.
  entries_.insert_or_assign(++lastKey_, std::move(entry));
}

void PickupRegistry::SpawnDrop(int32_t dropId, const engine::Vector3& position) {
  // Registered and revealed under the one id: the stage's drop ids also
  // count kills that dropped nothing, so a running number of entries would
  // fall behind them and leave the drops after such a kill unshown.
  PickupEntry* drop = Find(dropId);
  if (drop == nullptr) {
    PickupEntry entry;
    entry.kind = PickupType::BattlePoints;
    entry.type = PickupType::BattlePoints;
    entry.values = {1, 0, 0, 0};
    // Points at the entry inside the map, so the object set at the end is kept in the registry and
    // not in a local copy.
    drop = &entries_.insert_or_assign(dropId, std::move(entry)).first->second;
  }
  RevealAt(dropId, position);
  // A repeated call for an id updates the recorded position, but the object placed earlier stays
  // where it stands.
  if (drop->object) return;
  const std::string path = DropPrefabPath(drop->type);
  const engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
  if (prefab == nullptr) {
    DebugLog::Warning("drop " + std::to_string(dropId) + ": no prefab " + path);
    // The entry remains registered and spawned here, only without an object.
    return;
  }
  engine::GameObject* root = SceneObjects::battleRoot.Get();
  engine::GameObject* object = engine::Instantiate(prefab, root != nullptr ? root->transform() : nullptr);
  object->transform()->SetPosition(position);
  const int32_t layer = SceneObjects::layers[SceneObjects::kPickupLayer];
  // A negative layer number leaves the object on the layer its prefab has.
  if (layer >= 0) object->SetLayer(layer);
  SceneLink::Get().MarkDrop(*object, dropId);
  drop->object = object;
}

void PickupRegistry::ClearDrops() {
  for (auto& [key, entry] : entries_) {
    if (engine::GameObject* object = entry.object.Get()) engine::Object::Destroy(object);
    entry.object.Reset();
  }
}

// The prefab's name carries the type's code.
std::string PickupRegistry::DropPrefabPath(PickupType type) {
  return std::string(kDropPrefabPrefix) + std::to_string(Code(type));
}

void PickupRegistry::Put(int32_t key, PickupEntry entry) { entries_.insert_or_assign(key, std::move(entry)); }

PickupEntry* PickupRegistry::Find(int32_t key) { return entries_.find(key); }

void PickupRegistry::ClearSpawned() {
  for (auto& [key, entry] : entries_) {
    if (entry.state != PickupEntry::kStateSpawned) continue;
    if (engine::GameObject* object = entry.object.Get()) {
      // The object is only switched off, and the entry's state stays spawned.
      object->SetActive(false);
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

int32_t PickupRegistry::BindToMapObjects() {
  BaseGrid::Placements* placements = BaseGrid::Instance().placements;
  int32_t bound = 0;
  for (auto& [key, entry] : entries_) {
    if (entry.type != PickupType::BuildingBound) continue;
    // The placements can be absent, lack the building or hold an empty pointer; all three end in
    // the skip below.
    std::shared_ptr<MapObjectData>* record = placements != nullptr ? placements->find(entry.buildingId) : nullptr;
    if (record == nullptr || !*record) {
      DebugLog::Info("pickup " + std::to_string(key) + ": no building " + std::to_string(entry.buildingId));
      continue;
    }
    (*record)->pickupKey = key;
    ++bound;
  }
  return bound;
}

bool PickupRegistry::HasPickupsOfType(PickupType type) const {
  for (const auto& [key, entry] : entries_) {
    if (entry.type == type) return true;
  }
  return false;
}

bool PickupRegistry::Grant(const PickupEntry& entry) {
  const PickupType type = entry.type;
  const int32_t amount = entry.values[0];
  if (!PickupEntry::IsCurrency(type)) return false;
  if (type == PickupType::Premium) {
    PlayerWallet::AddPremiumResource(amount);
  } else {
    // One argument at most carries the amount: Resource2 with 50 becomes (0, 50, 0).
    PlayerWallet::AddResources(type == PickupType::Resource1 ? amount : 0,
                               type == PickupType::Resource2 ? amount : 0,
                               type == PickupType::Resource3 ? amount : 0);
  }
  return true;
}

}  // namespace game
