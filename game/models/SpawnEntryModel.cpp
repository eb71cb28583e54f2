/*
 * Holds numbered entries and the scene objects made for them. Add files an entry under nextId_,
 * AttachToBase writes entry ids into the base layout's records, and Spawn creates an object and
 * keeps a reference to it in its entry. DespawnAll removes those objects but keeps the entries,
 * while Reset drops both and restarts the numbering. Single entries are never erased, so the ids
 * in use are 0 to nextId_ - 1.
 */
#include "game/models/SpawnEntryModel.h"

#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "game/core/DebugLog.h"
#include "game/core/RandomService.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/SceneObjects.h"
#include "game/models/BaseGrid.h"

namespace game {

void SpawnEntryModel::Reset() {
  for (auto& [id, entry] : entries_) {
    // The entry holds the model's reference to its object, so the object is destroyed before the
    // entries are cleared.
    if (entry.object) engine::Object::Destroy(entry.object.Get());
  }
  entries_.clear();
  nextId_ = 0;
}

void SpawnEntryModel::Add(PickupType type, int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
  // A refused type uses up no id, so the numbering stays without gaps.
  if (type != PickupType::Resource1 && type != PickupType::BuildingBound && type != PickupType::Type8 &&
      type != PickupType::BattlePoints) {
    return;
  }
  SpawnEntry entry;
  entry.type = type;
  entry.kind = type;
  entry.value1 = value1;
  entry.value2 = value2;
  entry.value3 = value3;
  entry.value4 = value4;
  entries_.insert_or_assign(nextId_, std::move(entry));
  ++nextId_;
}

// Null for an unknown id. The pointer stays valid while further entries are added, because a
// std::map does not move its elements, but Reset ends it.
SpawnEntry* SpawnEntryModel::TryGet(int32_t id) {
  const auto found = entries_.find(id);
  return found != entries_.end() ? &found->second : nullptr;
}

bool SpawnEntryModel::HasType(PickupType type) const {
  for (const auto& [id, entry] : entries_) {
    if (entry.type == type) return true;
  }
  return false;
}

void SpawnEntryModel::AttachToBase() {
  if (nextId_ == 0) return;
  BaseGrid& layout = BaseGrid::Instance();
  // The map runs in ascending id order, so when two entries name the same base object the higher
  // id is the one that stays.
  for (const auto& [id, entry] : entries_) {
    if (entry.type != PickupType::BuildingBound) {
      DebugLog::Info("SpawnEntryModel: entry " + std::to_string(id) + " of type " + std::to_string(Code(entry.type)) +
                     " has no base object");
      continue;
    }
    if (const std::shared_ptr<MapObjectData> record = layout.GetPlacement(entry.value2)) {
      record->spawnId = id;
    } else {
      DebugLog::Info("SpawnEntryModel: no base object " + std::to_string(entry.value2) + " for entry " +
                     std::to_string(id));
    }
  }
}

// With three ids in use, n = 5 starts as 1, 2, 3, 0, 0; the zeros mark slots without an entry. The
// stored numbers are id + 1, so that id 0 differs from such a slot. An n of zero or less gives an
// empty vector.
std::vector<int32_t> SpawnEntryModel::Shuffle(int32_t n) const {
  std::vector<int32_t> slots(static_cast<size_t>(n > 0 ? n : 0), 0);
  for (int32_t i = 0; i < nextId_ && i < n; ++i) slots[static_cast<size_t>(i)] = i + 1;
  const bool random = RandomService::Exists();
  // Stops at 1 because r % k needs a k above zero, and slot 0 has no lower slot to swap with.
  for (int32_t k = n - 1; k >= 1; --k) {
    const int32_t r = random ? RandomService::Instance().RangeInt(0, 10000) : 0;
    // j below k: every element moves.
    std::swap(slots[static_cast<size_t>(k)], slots[static_cast<size_t>(r % k)]);
  }
  return slots;
}

int32_t SpawnEntryModel::PrefabKindOf(PickupType type) {
  switch (type) {
    case PickupType::Resource1:
    case PickupType::Type6:
    case PickupType::BuildingBound:
    case PickupType::Type8:
      return kModelKind;
    case PickupType::Resource2:
    case PickupType::Resource3:
    case PickupType::Premium:
    case PickupType::Item:
    case PickupType::BattlePoints:
      return kMarkerKind;
    default:
      return 0;
  }
}

void SpawnEntryModel::Spawn(int32_t id, float x, float y, float z) {
  // Runs before the lookup, so an id equal to the old nextId_ finds the entry just added: on an
  // empty model, Spawn(0, ...) places its own battle points entry.
  Add(PickupType::BattlePoints, 1, 0, 0, 0);
  SpawnEntry* entry = TryGet(id);
  if (entry == nullptr) return;
  // Set before the prefab is chosen, so it stays true even when no object results; test the object
  // reference to know whether one exists.
  entry->spawned = true;
  const int32_t kind = PrefabKindOf(entry->kind);
  std::string prefab;
  if (kind == kMarkerKind) {
    prefab = std::string(kSpawnPrefab);
  } else if (kind == kModelKind) {
    prefab = std::string(kModelPrefix) + std::string(kModelName) + std::string(kModelSuffix);
  } else {
    DebugLog::Info("SpawnEntryModel: no prefab for kind " + std::to_string(Code(entry->kind)));
    return;
  }
  engine::GameObject* object = PrefabSpawner::SpawnModel(prefab);
  if (object == nullptr) return;
  // Parented before the position is set, so that x, y and z are measured from the spawn root.
  if (SceneObjects::spawnRoot) object->transform()->SetParent(SceneObjects::spawnRoot->transform(), false);
  object->transform()->SetLocalPosition({x, y, z});
  const int layer = engine::LayerMask::NameToLayer(std::string(kLayerName));
  // A negative layer means the name was not found, and the object then keeps the layer it has.
  if (layer >= 0) object->SetLayer(layer);
  entry->object = object;
}

void SpawnEntryModel::DespawnAll() {
  for (auto& [id, entry] : entries_) {
    if (entry.spawned && entry.object) {
      engine::Object::Destroy(entry.object.Get());
      // Clearing the reference makes a second call skip this entry.
      entry.object.Reset();
    }
  }
}

}  // namespace game
