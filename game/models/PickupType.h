#pragma once
// The types of the pickups on the battle map (PickupEntry::type) and of the
// spawn entries that stand for them (SpawnEntry::type). The battle's data
// and the setup reply hand them over as kinds; the registries keep the kind
// as the type. The values are the ones the server sends.

#include <cstdint>

namespace game {

enum class PickupType : int32_t {
  Resource1 = 1,      // pays its amount into the first resource
  Resource2 = 2,      // pays its amount into the second resource
  Resource3 = 3,      // pays its amount into the third resource
  Premium = 4,        // pays its amount in premium currency
  Item = 5,           // a server-placed item: its four values become the report's item record
  Type6 = 6,          // a pickup the battle counts as collected; no finer role shows
  BuildingBound = 7,  // carried by a base building, revealed when the building falls
  Type8 = 8,          // a pickup the battle counts as collected; no finer role shows
  BattlePoints = 9,   // a wave-defence drop worth battle points
};

}  // namespace game
