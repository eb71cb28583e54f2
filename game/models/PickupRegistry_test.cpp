// The map's pickups: which kinds are kept, under which numbers, and a reset
// that starts the numbers again.

#include "game/models/PickupRegistry.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Adds eight kinds and checks that ignored ones use up no number: kind 7, added fifth, gets key 2
// and the first value 70. The registry is one shared instance, so the test empties it before and
// after its work, and the reset in the middle shows that the next pickup gets key 1 again.
TEST(PickupRegistryTest, OnlyTheMapsKindsAreKeptUnderNumbersFromOne) {
  PickupRegistry& pickups = PickupRegistry::Instance();
  pickups.Reset();
  for (int32_t kind : {1, 2, 4, 5, 7, 8, 9, 0}) pickups.Add(static_cast<PickupType>(kind), kind * 10, 2, 3, 4);
  ASSERT_EQ(pickups.size(), 4u);
  const int32_t kept[] = {1, 7, 8, 9};
  for (int32_t key = 1; key <= 4; ++key) {
    const PickupEntry* entry = pickups.Find(key);
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_EQ(Code(entry->kind), kept[key - 1]);
    EXPECT_EQ(Code(entry->type), kept[key - 1]);
    EXPECT_EQ(entry->state, PickupEntry::kStateNew);
    EXPECT_EQ(entry->values, (std::array<int32_t, 4>{kept[key - 1] * 10, 2, 3, 4}));
  }
  EXPECT_EQ(pickups.Find(5), nullptr);
  EXPECT_EQ(pickups.Find(0), nullptr);

  pickups.Reset();
  EXPECT_EQ(pickups.size(), 0u);
  pickups.Add(PickupType::Type8, 6);
  ASSERT_NE(pickups.Find(1), nullptr);
  EXPECT_EQ(pickups.Find(1)->values[0], 6);
  pickups.Reset();
}

}  // namespace
}  // namespace game
