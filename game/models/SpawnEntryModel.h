#pragma once
// Numbered entries that stand for objects to place in a battle or base
// scene: a type, four values and, once spawned, the scene object made for
// it. A client model, so a new sign-in empties it.
//
// Entry types are pickup types; 1, 7, 8 and 9 are kept. The prefab follows
// the type: the model prefab for resource 1, type 6, building-bound and
// type 8, the fixed spawn prefab for resources 2 and 3, premium, item and
// battle points.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/EnumCode.h"
#include "game/core/ModelBase.h"
#include "game/models/PickupType.h"

namespace engine {
class GameObject;
}

namespace game {

struct SpawnEntry {
  PickupType type{};
  PickupType kind{};  // the type for types 1 to 9, else none
  bool spawned = false;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t value4 = 0;
  engine::Ref<engine::GameObject> object;
  bool flag = false;
};

class SpawnEntryModel : public ModelBase {
 public:
  static constexpr std::string_view kModelName = "spawn";
  static constexpr std::string_view kSpawnPrefab = "Models/spawn_marker";
  static constexpr std::string_view kModelPrefix = "Models/";
  static constexpr std::string_view kModelSuffix = "_model";
  static constexpr std::string_view kLayerName = "Spawn";
  static constexpr int32_t kModelKind = 4;
  static constexpr int32_t kMarkerKind = 5;

  static SpawnEntryModel& Instance() { return InstanceOf<SpawnEntryModel>(); }

  // Destroys every spawned object and empties the entries; ids restart at 0.
  void Reset() override;

  // Types 1, 7, 8 and 9 only: a new entry under the next id.
  void Add(PickupType type, int32_t value1, int32_t value2, int32_t value3, int32_t value4);
  SpawnEntry* TryGet(int32_t id);
  bool HasType(PickupType type) const;
  bool HasBuildingBound() const { return HasType(PickupType::BuildingBound); }
  // No role of type 8 shows beyond being counted, so the shortcut keeps its number.
  bool HasType8() const { return HasType(PickupType::Type8); }

  // Each type-7 entry names the base object it belongs to in its second
  // value; that object of the base layout takes the entry's id as its spawn
  // id. Other entries, and objects the layout does not hold, are logged.
  void AttachToBase();

  // n slots: 1, 2, ... for the ids in use (at most n), then a single-cycle
  // shuffle (every element moves) with draws from the engine's generator
  // while the random service exists, else always swapping with slot 0.
  std::vector<int32_t> Shuffle(int32_t n) const;

  // Records a battle points entry, then places the object of the entry with the id
  // under the spawn root at the local position.
  void Spawn(int32_t id, float x, float y, float z);
  void DespawnAll();

  // 4 (the model prefab), 5 (the fixed prefab) or 0 (none) for a type.
  static int32_t PrefabKindOf(PickupType type);

  int32_t nextId() const { return nextId_; }
  const std::map<int32_t, SpawnEntry>& entries() const { return entries_; }

 private:
  friend class ModelBase;
  SpawnEntryModel() = default;

  int32_t nextId_ = 0;
  std::map<int32_t, SpawnEntry> entries_;
};

}  // namespace game
