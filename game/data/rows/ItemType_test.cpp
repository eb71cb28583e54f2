// The reward kinds that the item rules and the scene reader share: a code
// wrongly in or out of the set would make an item a reward amount or the
// other way round.

#include "game/data/rows/ItemType.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

TEST(ItemTypeTest, TheRewardKindsAreTheSixAmountsAndTheTwoFurtherRewards) {
  const std::set<int32_t> rewards = {12, 13, 14, 15, 16, 17, 22, 23};
  for (int32_t code = -1; code <= 120; ++code) {
    EXPECT_EQ(IsRewardItemType(static_cast<ItemType>(code)), rewards.contains(code)) << "item type " << code;
  }
}

}  // namespace
}  // namespace game
