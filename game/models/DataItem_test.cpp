// The text-carrying items DataItem::CreateWithText makes: the reward type
// each fixed key stands for, and the text and number they keep.

#include "game/models/DataItem.h"

#include <gtest/gtest.h>

#include "game/models/RewardGrant.h"
#include "game/data/DataTestFixture_test.h"

namespace game {
namespace {

// One expectation: the item key and the reward type CreateWithText must derive from it.
struct KeyCase {
  const char* key;
  ItemType type;
};

// Every key of the fixed table, by group, and one key outside it.
constexpr KeyCase kKeys[] = {
    {"reward_resource1", RewardGrant::kResource1},
    {"reward_resource2", RewardGrant::kResource2},
    {"reward_resource3", RewardGrant::kResource3},
    {"reward_premium", RewardGrant::kPremium},
    {"reward_premium_gift", RewardGrant::kPremium},
    {"reward_premium_bonus", RewardGrant::kPremium},
    {"reward_capped", RewardGrant::kCappedPoints},
    {"reward_capped_bonus", RewardGrant::kCappedPoints},
    {"reward_counter", RewardGrant::kCounterPoints},
    {"reward_token1", RewardGrant::kNoLocalEffect},
    {"reward_token2", RewardGrant::kNoLocalEffect},
    {"reward_token3", RewardGrant::kNoLocalEffect},
    {"reward_token4", RewardGrant::kNoLocalEffect},
    {"reward_token5", RewardGrant::kNoLocalEffect},
    {"reward_token6", RewardGrant::kNoLocalEffect},
    {"reward_token7", RewardGrant::kNoLocalEffect},
    {"reward_token8", RewardGrant::kNoLocalEffect},
    {"reward_token9", RewardGrant::kNoLocalEffect},
    {"reward_token10", RewardGrant::kNoLocalEffect},
    {"reward_kind22", RewardGrant::kKind22},
    {"reward_kind23", RewardGrant::kKind23},
    {"gold", ItemType{}},
};

// Builds a full table row in which only the key differs, so a difference in reward type between
// two cases can come only from the key.
std::vector<std::string> ItemRow(const std::string& key) {
  return {key, "0", "", "name", "desc", "icon", "0", "0", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
}

class DataItemTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    TableGrid rows;
    // Rows come from the same list the test walks, so each case has one, "gold" included. Its
    // empty type is therefore due to the key falling outside the fixed table, not to a failed
    // lookup.
    for (const KeyCase& c : kKeys) rows.push_back(ItemRow(c.key));
    WriteTable(std::string(ResourceNames::kDataItemTable), rows);
  }
};

TEST_F(DataItemTest, CreateWithTextClassifiesEachFixedKeyAndKeepsTheTextAndNumber) {
  // Counts up with the cases, from 1 for the first key to 22 for "gold", so an amount carried over
  // from another item would show.
  int32_t number = 1;
  for (const KeyCase& c : kKeys) {
    const std::string text = std::string("ref_") + c.key;
    const std::unique_ptr<DataItem> item = DataItem::CreateWithText(c.key, text, number);
    // The cast gives null both for a missing item and for an item of another class, so one check
    // covers the two.
    const auto* grant = dynamic_cast<const RewardGrant*>(item.get());
    // ASSERT rather than EXPECT, because the lines below dereference grant and the test must stop
    // here if it is null.
    ASSERT_NE(grant, nullptr) << c.key;
    EXPECT_EQ(grant->GetKey(), c.key);
    EXPECT_TRUE(grant->Row) << c.key;
    EXPECT_EQ(grant->rewardType, c.type) << c.key;
    EXPECT_EQ(grant->referenceText, text);
    EXPECT_EQ(grant->amount, number) << c.key;
    ++number;
  }
  // This key looks like a reward key but is not in kKeys, so SetUp wrote no row for it.
  EXPECT_EQ(DataItem::CreateWithText("reward_missing", "ref", 5), nullptr) << "a key without a row makes nothing";
}

}  // namespace
}  // namespace game
