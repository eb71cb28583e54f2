#include "game/models/KeyedListRegistry.h"

#include <gtest/gtest.h>

#include "game/data/DataTestFixture_test.h"
#include "game/data/TablePacker.h"

namespace game {
namespace {

// key, type, -, name key, description key, icon, -, -, values, amount, -, -, -, -, -, -, category, sub-category, -
std::vector<std::string> ItemRow(const std::string& key, int type, int amount, int category, int sub) {
  return {key, std::to_string(type), "", "name_" + key, "desc_" + key, "icon_" + key, "0", "0", "", std::to_string(amount),
          "0", "0", "0", "0", "0", "0", std::to_string(category), std::to_string(sub), "0"};
}

class KeyedListRegistryTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    KeyedListRegistry::ResetForTesting();
    WriteTable(std::string(ResourceNames::kDataItemTable),
               {ItemRow("gold", 12, 100, 0, 0), ItemRow("boost_a", 1, 60, 1, 3), ItemRow("boost_b", 2, 30, 1, 4),
                ItemRow("pack", 13, 500, 2, 21)});
  }
  void TearDown() override {
    KeyedListRegistry::ResetForTesting();
    DataTest::TearDown();
  }
  static KeyedListRegistry& registry() { return KeyedListRegistry::Instance(); }
  static OwnedItemEntryPtr Entry(const std::string& itemKey, int32_t count, const std::string& entryKey) {
    auto item = std::shared_ptr<GameItem>(static_cast<GameItem*>(DataItem::Create(itemKey).release()));
    return std::make_shared<OwnedItemEntry>(OwnedItemEntry{item, count, 0, entryKey});
  }
  static std::vector<std::string> Keys(const std::vector<OwnedItemEntryPtr>& list) {
    std::vector<std::string> keys;
    for (const auto& e : list) keys.push_back(e->EntryKey);
    return keys;
  }
};

TEST_F(KeyedListRegistryTest, ItemsComeOnlyFromKeysWithARow) {
  EXPECT_FALSE(DataItem::Create("nothing"));
  GameItem lost("nothing");
  EXPECT_EQ(lost.GetKey(), "nothing");
  EXPECT_FALSE(lost.Row);
  EXPECT_EQ(lost.GetName(), "");
  auto gold = DataItem::Create("gold");
  ASSERT_TRUE(gold);
  auto* item = dynamic_cast<GameItem*>(gold.get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemType(), 12);
  EXPECT_EQ(item->GetAmount(), 100);
  EXPECT_TRUE(item->IsRewardKind());
}

TEST_F(KeyedListRegistryTest, MergeAddRemoveAndLists) {
  registry().Merge({Entry("boost_a", 2, "e1"), Entry("boost_a", 3, "e1"), Entry("boost_b", 1, "e2"),
                    Entry("pack", 4, "e3"), Entry("gold", 1, ""), nullptr});
  ASSERT_EQ(registry().Entries.size(), 3u);
  EXPECT_EQ((*registry().Entries.find("e1"))->Count, 5);

  auto boost = std::shared_ptr<GameItem>(static_cast<GameItem*>(DataItem::Create("boost_b").release()));
  registry().AddOne(boost);
  registry().AddOne(boost);
  const std::string addedKey = std::string(KeyedListRegistry::kEntryKeyPrefix) + "boost_b";
  ASSERT_NE(registry().Entries.find(addedKey), nullptr);
  EXPECT_EQ((*registry().Entries.find(addedKey))->Count, 2);
  EXPECT_EQ((*registry().Entries.find(addedKey))->Second, 1);

  EXPECT_EQ(Keys(registry().ListCategory1(KeyedListRegistry::kAllOfCategory1)),
            (std::vector<std::string>{"e1", "e2", addedKey}));
  EXPECT_EQ(Keys(registry().ListCategory1(3)), (std::vector<std::string>{"e1"}));
  EXPECT_EQ(Keys(registry().ListCategory2(KeyedListRegistry::kAllOfCategory2)), (std::vector<std::string>{"e3"}));
  EXPECT_TRUE(registry().ListCategory2(22).empty());
  EXPECT_EQ(Keys(registry().ListByCategory(2)), (std::vector<std::string>{"e3"}));

  // Removing 2 of 3 leaves 1; removing all of it deletes the key.
  registry().Merge({Entry("pack", -1, "e3")});
  registry().Remove(OwnedItemEntry{nullptr, 0, 0, "e3"}, 2);
  EXPECT_EQ((*registry().Entries.find("e3"))->Count, 1);
  registry().Remove(OwnedItemEntry{nullptr, 0, 0, "e3"}, 1);
  EXPECT_EQ(registry().Entries.find("e3"), nullptr);
  registry().Remove(OwnedItemEntry{nullptr, 0, 0, "missing"}, 1);
  registry().Clear();
  EXPECT_TRUE(registry().Entries.empty());
}

}  // namespace
}  // namespace game
