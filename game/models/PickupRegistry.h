#pragma once
// The pickups lying on the battle map, by entry number: what each is (its
// kind and type), whether it is new, spawned or collected, and the values the
// server gave it. The battle's data and the setup reply add them; the battle
// set-up binds them to map objects and a tap collects one. A model, so it
// is emptied with all models.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/core/EnumCode.h"
#include "game/core/ModelBase.h"
#include "game/models/PickupType.h"

namespace engine {
class GameObject;
}

namespace game {

struct PickupEntry {
  static constexpr int32_t kStateNew = 0;
  static constexpr int32_t kStateSpawned = 1;
  static constexpr int32_t kStateCollected = 2;
  // The currencies: resources 1 to 3, then premium.
  static constexpr bool IsCurrency(PickupType type) {
    return type >= PickupType::Resource1 && type <= PickupType::Premium;
  }
  // The item pickup and the ones after it that the battle counts as collected.
  static constexpr bool IsCounted(PickupType type) { return type >= PickupType::Item && type <= PickupType::Type8; }
  // The floating text kind of a currency type: 1 to 3, 5 for premium.
  static constexpr int32_t CurrencyTextKind(PickupType type) { return type == PickupType::Premium ? 5 : Code(type); }

  PickupType kind{};
  PickupType type{};
  int32_t state = kStateNew;
  // The four values of the server's record, in order (the first is the amount).
  std::array<int32_t, 4> values{};
  engine::Ref<engine::GameObject> object;
  // Where a building's fall revealed it, on the battle map.
  engine::Vector3 position;
  // The battle base's building that carries a building-bound pickup and
  // reveals it when it falls; 0 for none.
  int32_t buildingId = 0;
};

class PickupRegistry : public ModelBase {
 public:
  static PickupRegistry& Instance() { return InstanceOf<PickupRegistry>(); }
  void Reset() override {
    entries_.clear();
    lastKey_ = 0;
  }

  // Kinds 1, 7, 8 and 9 (PickupType) become a new entry under the next entry
  // number (1 for the first); the map has no pickup of any other kind, which
  // is ignored. The type is the kind: the map's pickups are told apart by it.
  void Add(PickupType kind, int32_t value1 = 0, int32_t value2 = 0, int32_t value3 = 0, int32_t value4 = 0);
  // Stores the entry under the key, replacing one stored before (a pickup
  // placed by its own key, such as a reward drop).
  void Put(int32_t key, PickupEntry entry);
  // The entry of the number; null for one the registry does not hold.
  PickupEntry* Find(int32_t key);
  // The keyed pickup is revealed (spawned) at the position; nothing for a
  // key the registry does not hold.
  void RevealAt(int32_t key, const engine::Vector3& position);
  // A wave-defence drop: the entry of dropId (a pickup the server sent under
  // that id, else a battle points pickup worth 1 registered under it) is
  // revealed at the position and its object placed there, on the pickup
  // layer under the battle root: the prefab of its type (DropPrefabPath)
  // with a RewardDrop that carries the id. An entry that still has its
  // object keeps it; a type without a prefab gets none.
  void SpawnDrop(int32_t dropId, const engine::Vector3& position);
  // Every drop object still on the map destroyed and forgotten; the entries
  // stay, for what was collected.
  void ClearDrops();
  // The prefab a drop of the type is placed from.
  static constexpr std::string_view kDropPrefabPrefix = "Drops/drop_";
  static std::string DropPrefabPath(PickupType type);
  // A currency pickup (resources and premium) pays its amount into the
  // wallet; false, and nothing paid, for another type.
  static bool Grant(const PickupEntry& entry);
  size_t size() const { return entries_.size(); }
  const engine::OrderedMap<int32_t, PickupEntry>& Entries() const { return entries_; }
  // Each building-bound entry's key into the placement record of its bound
  // building in the base layout's placements; an entry whose building is
  // not laid out is skipped with a debug line. The number of entries bound.
  int32_t BindToMapObjects();
  bool HasPickupsOfType(PickupType type) const;
  // Every spawned pickup whose object is alive: the object hidden and
  // forgotten.
  void ClearSpawned();

 private:
  friend class ModelBase;
  PickupRegistry() = default;
  engine::OrderedMap<int32_t, PickupEntry> entries_;
  int32_t lastKey_ = 0;
};

}  // namespace game
