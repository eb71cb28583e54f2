#pragma once
// The drops of a battle by drop id: what each grants (kind and amount),
// whether it was collected, and its object on the map. The drop spawner
// adds them; the collect handlers of the battle state and the game flow
// look them up. A plain singleton.

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"

namespace engine {
class GameObject;
}

namespace game {

struct DropRecord {
  static constexpr int32_t kStateOnMap = 1;
  static constexpr int32_t kStateCollected = 2;
  // 1, 2, 3 resources 1 to 3, 4 premium currency, 5 empty, 6 to 8 pickups
  // the battle counts, 9 battle points.
  int32_t kind = 0;
  int32_t state = kStateOnMap;
  int32_t amount = 0;
  engine::Ref<engine::GameObject> object;
};

class DropRegistry {
 public:
  static DropRegistry& Instance();
  static void ResetForTesting();

  // Stores the record under the id, replacing one stored before.
  void Add(int32_t dropId, DropRecord record);
  // The record of the id; null for an id without one.
  DropRecord* Find(int32_t dropId);
  // A currency drop (kinds 1 to 4) is granted: the amount goes to the wallet
  // with its floating text at the drop's object (text kinds 1 to 3 for the
  // resources, 5 for premium). False, and nothing done, for other kinds.
  static bool GrantCurrency(const DropRecord& drop);
  size_t size() const { return drops_.size(); }

 private:
  DropRegistry() = default;
  engine::OrderedMap<int32_t, DropRecord> drops_;
};

}  // namespace game
