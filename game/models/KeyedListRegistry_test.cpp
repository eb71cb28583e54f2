/*
 * Tests the registry against a small item table written for each test, with the session restarted
 * before and after so that no inventory carries over. Entries are built from table keys, merged in
 * and then listed, used or removed. Quantity uses are checked on three sides: the wallet values,
 * the count left, and the requests waiting in the network queue. The item's own uses are checked
 * by count and by a queue without quantity uses.
 */
#include "game/core/ClientSession.h"
#include "game/models/KeyedListRegistry.h"

#include <gtest/gtest.h>

#include <array>
#include "game/data/DataTestFixture_test.h"
#include "game/data/TablePacker.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/items/KeyedItemUseRequest.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"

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
    ClientSession::Restart();
    DataTest::SetUp();
    WriteTable(std::string(ResourceNames::kDataItemTable),
               {ItemRow("gold", 12, 100, 0, 0), ItemRow("boost_a", 1, 60, 1, 3), ItemRow("boost_b", 2, 30, 1, 4),
                ItemRow("pack", 13, 500, 2, 21), ItemRow("wood", 14, 40, 0, 0), ItemRow("stone", 15, 25, 0, 0),
                ItemRow("tokens", 17, 3, 0, 0), ItemRow("ticket", 18, 0, 0, 0), ItemRow("odd", 30, 0, 0, 0)});
  }
  void TearDown() override {
    // Restarted while the test data still stands, since held entries carry items that refer to
    // table rows.
    ClientSession::Restart();
    DataTest::TearDown();
  }
  // The item uses (340005) waiting in the queue, as key and count.
  static std::vector<std::pair<std::string, int32_t>> QueuedUses() {
    std::vector<std::pair<std::string, int32_t>> uses;
    for (const auto& message : NetworkManager::Instance().commands()) {
      // Other commands may wait in the same queue; the cast passes over them and keeps the uses in
      // queue order.
      if (const auto* use = dynamic_cast<const KeyedItemUseRequest*>(message.get())) {
        uses.emplace_back(use->keyedItemKey, use->keyedCount);
      }
    }
    return uses;
  }
  static int32_t CountOf(const std::string& entryKey) {
    const OwnedItemEntryPtr* held = registry().Entries.find(entryKey);
    // -1 tells a key that is gone from one still held at a low count.
    return held != nullptr ? (*held)->Count : -1;
  }
  static KeyedListRegistry& registry() { return KeyedListRegistry::Instance(); }
  static OwnedItemEntryPtr Entry(const std::string& itemKey, int32_t count, const std::string& entryKey) {
    // release hands the created object to the shared pointer, which then owns it. The cast is
    // unchecked, so the key must name a row that makes a GameItem.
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
  // Built directly, an item keeps its unknown key but has no row, while Create gives nothing at
  // all.
  GameItem lost("nothing");
  EXPECT_EQ(lost.GetKey(), "nothing");
  EXPECT_FALSE(lost.Row);
  EXPECT_EQ(lost.GetName(), "");
  auto gold = DataItem::Create("gold");
  ASSERT_TRUE(gold);
  auto* item = dynamic_cast<GameItem*>(gold.get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemType(), ItemType::RewardPremium);
  EXPECT_EQ(item->GetAmount(), 100);
  EXPECT_TRUE(item->IsRewardKind());
}

TEST_F(KeyedListRegistryTest, MergeAddRemoveAndLists) {
  // Six elements leave three entries: e1 joins 2 and 3 to 5, and the empty key and the null
  // pointer are passed over.
  registry().Merge({Entry("boost_a", 2, "e1"), Entry("boost_a", 3, "e1"), Entry("boost_b", 1, "e2"),
                    Entry("pack", 4, "e3"), Entry("gold", 1, ""), nullptr});
  ASSERT_EQ(registry().Entries.size(), 3u);
  EXPECT_EQ((*registry().Entries.find("e1"))->Count, 5);

  auto boost = std::shared_ptr<GameItem>(static_cast<GameItem*>(DataItem::Create("boost_b").release()));
  // AddOne files the item under its own prefixed key, so it does not join e2 although both hold
  // boost_b.
  registry().AddOne(boost);
  registry().AddOne(boost);
  const std::string addedKey = std::string(KeyedListRegistry::kEntryKeyPrefix) + "boost_b";
  ASSERT_NE(registry().Entries.find(addedKey), nullptr);
  EXPECT_EQ((*registry().Entries.find(addedKey))->Count, 2);
  EXPECT_EQ((*registry().Entries.find(addedKey))->Second, 1);

  EXPECT_EQ(Keys(registry().ListCategory1(KeyedListRegistry::kAllOfCategory1)),
            (std::vector<std::string>{"e1", "e2", addedKey}));
  // Both boosts are in category 1, but only boost_a has sub-category 3; pack has 21, so asking for
  // 22 below finds nothing.
  EXPECT_EQ(Keys(registry().ListCategory1(3)), (std::vector<std::string>{"e1"}));
  EXPECT_EQ(Keys(registry().ListCategory2(KeyedListRegistry::kAllOfCategory2)), (std::vector<std::string>{"e3"}));
  EXPECT_TRUE(registry().ListCategory2(22).empty());
  EXPECT_EQ(Keys(registry().ListByCategory(ItemGroupingKind::FilteredSecond)), (std::vector<std::string>{"e3"}));

  // Removing 2 of 3 leaves 1; removing all of it deletes the key.
  registry().Merge({Entry("pack", -1, "e3")});
  // The merge of -1 brought the held 4 down to 3. Remove goes by the key, so the entry passed in
  // needs no item.
  registry().Remove(OwnedItemEntry{nullptr, 0, 0, "e3"}, 2);
  EXPECT_EQ((*registry().Entries.find("e3"))->Count, 1);
  registry().Remove(OwnedItemEntry{nullptr, 0, 0, "e3"}, 1);
  EXPECT_EQ(registry().Entries.find("e3"), nullptr);
  registry().Remove(OwnedItemEntry{nullptr, 0, 0, "missing"}, 1);
  registry().Clear();
  EXPECT_TRUE(registry().Entries.empty());
}

TEST_F(KeyedListRegistryTest, AQuantityUseReportsAddsTheAmountByTypeAndRemovesThatMany) {
  // Far above the largest gain here, 500, so that a full store cannot cut a difference.
  PlayerData::SetCapacity1(100000);
  PlayerData::SetCapacity2(100000);
  PlayerData::SetCapacity3(100000);
  struct Case {
    const char* key;
    int32_t quantity;
    std::array<int32_t, 5> gained;  // premium, resources 1..3, counter points
  };
  // Gains are table amount times quantity: gold 100 x 2, wood 40 x 3, stone 25 x 2, tokens 3 x 4.
  // boost_a has a type with no gain here, yet its use is still reported, and using all 5 removes
  // the key.
  const Case cases[] = {
      {"gold", 2, {200, 0, 0, 0, 0}},  {"pack", 1, {0, 500, 0, 0, 0}},  {"wood", 3, {0, 0, 120, 0, 0}},
      {"stone", 2, {0, 0, 0, 50, 0}},  {"tokens", 4, {0, 0, 0, 0, 12}}, {"boost_a", 5, {0, 0, 0, 0, 0}},
  };
  const auto values = [] {
    const ResourceBundle& w = PlayerWallet::GetWallet();
    return std::array<int32_t, 5>{w.GetPremium(), w.GetResource1(), w.GetResource2(), w.GetResource3(),
                                  PlayerData::GetCounterPoints()};
  };
  std::vector<std::pair<std::string, int32_t>> expectedUses;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string entryKey = std::string("e_") + c.key;
    const OwnedItemEntryPtr entry = Entry(c.key, 5, entryKey);
    registry().Merge({entry});
    // The wallet keeps what earlier cases added, so each case is judged by the difference.
    const std::array<int32_t, 5> before = values();
    registry().UseItem(entry, c.quantity);
    const std::array<int32_t, 5> after = values();
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] - before[i], c.gained[i]) << "value " << i;
    EXPECT_EQ(CountOf(entryKey), c.quantity < 5 ? 5 - c.quantity : -1) << "all five used: the key goes";
    expectedUses.emplace_back(c.key, c.quantity);
  }
  EXPECT_EQ(QueuedUses(), expectedUses);
}

TEST_F(KeyedListRegistryTest, AQuantityUseOutsideWhatIsHeldDoesNothing) {
  const OwnedItemEntryPtr entry = Entry("gold", 3, "e1");
  registry().Merge({entry});
  const int32_t premium = PlayerWallet::GetWallet().GetPremium();
  // 0 and -2 fall below 1, and 4 is above the 3 held; the next two calls try a key that is not
  // held and no entry at all.
  for (int32_t quantity : {0, -2, 4}) registry().UseItem(entry, quantity);
  registry().UseItem(Entry("gold", 3, "not_held"), 1);
  registry().UseItem(nullptr, 1);
  EXPECT_EQ(CountOf("e1"), 3);
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), premium) << "a negative use must not take premium away";
  EXPECT_TRUE(QueuedUses().empty());
}

TEST_F(KeyedListRegistryTest, AnOwnUseRemovesOneOnlyWhenTheItemTookIt) {
  registry().Merge({Entry("ticket", 2, "t"), Entry("odd", 2, "o")});
  // The selection shares the held entry. Two uses take its count from 2 to 0, and the second one
  // erases the key.
  registry().SetSelectedEntry(*registry().Entries.find("t"));
  registry().UseSelected();
  EXPECT_EQ(CountOf("t"), 1);
  registry().UseSelected();
  EXPECT_EQ(CountOf("t"), -1) << "the last one used: the key goes";
  registry().UseEntry(*registry().Entries.find("o"));
  EXPECT_EQ(CountOf("o"), 2) << "an item type without a use of its own stays";
  // Null entries, given directly or through an empty selection, return before any item is touched.
  registry().UseEntry(nullptr);
  registry().SetSelectedEntry(nullptr);
  registry().UseSelected();

  // On a building: nothing without one, and a building that does not take
  // the item keeps the count.
  registry().UseOnBuilding(*registry().Entries.find("o"), nullptr);
  EXPECT_EQ(CountOf("o"), 2);
  EXPECT_TRUE(QueuedUses().empty()) << "own uses report through their item, not as a quantity use";
}

}  // namespace
}  // namespace game
