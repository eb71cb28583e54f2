// The owned-item lists (340001) against the fake game server: the request,
// the entries the reply makes and the registry they refill.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/FileIO.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/RewardItem.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DataItemFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/items/KeyedListRequest.h"
#include "game/core/BuildConfig.h"

namespace game {
namespace {

using testing::ApiTest;

// Each test gets three item rows to look keys up in: hammer, boost and gold. A key with no row
// here, such as "unknown", makes no entry, so a test that needs another item must add its row to
// the bundle.
class KeyedListCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    WriteDataItemBundle(
        {DataItemFixtureRow("hammer", 9), DataItemFixtureRow("boost", 1), DataItemFixtureRow("gold", 12)});
  }
  // The server runs this handler later, when the request arrives, so the lambda keeps its own copy
  // of the list rather than a reference to the argument. It ignores the command it is given: a
  // repeated request gets the same elements again.
  void Reply(JsonList elements) {
    server_->SetReply(KeyedListRequest::kCommand, [elements](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonData(elements));
    });
  }
  // The keys come in the registry's own iteration order and the tests compare whole vectors, so an
  // extra entry, a missing one or a changed order all fail.
  static std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : KeyedListRegistry::Instance().Entries) keys.push_back(key);
    return keys;
  }
};

TEST_F(KeyedListCallTest, TheReplyRefillsTheRegistryWithItemsAndRewards) {
  // This key is not in the reply. If the refill added to the registry instead of replacing its
  // contents, item_old would still turn up in Keys() below.
  KeyedListRegistry::Instance().Merge(
      {std::make_shared<OwnedItemEntry>(OwnedItemEntry{std::make_shared<GameItem>("boost"), 9, 0, "item_old"})});
  // Numbers come both as texts and as plain numbers: the hammer has kind "2" and entry_value 5,
  // the r7 reward has kind 1 and entry_value "2", and both must be read. Of the nine elements only
  // these two make entries; the last two fail on an empty reward id and a zero amount.
  Reply({
      JsonObject{{"kind", "2"}, {"item_key", "hammer"}, {"count", "3"}, {"entry_value", 5}},
      JsonObject{{"kind", 2}, {"item_key", "boost"}, {"count", "0"}},          // none left
      JsonObject{{"kind", 2}, {"item_key", "unknown"}, {"count", "4"}},        // no row
      JsonObject{{"kind", 2}, {"item_key", 17}, {"count", "4"}},               // not a text: no key
      JsonObject{{"kind", 2}, {"count", "4"}},                                 // no key
      JsonObject{{"kind", 1}, {"reward_item_key", "gold"}, {"reward_id", "r7"}, {"amount", "250"},
                 {"entry_value", "2"}},
      JsonObject{{"kind", 1}, {"reward_item_key", "gold"}, {"reward_id", "r8"}},   // no amount
      JsonObject{{"kind", 1}, {"reward_item_key", "gold"}, {"reward_id", ""}, {"amount", "5"}},
      JsonObject{{"kind", 1}, {"reward_item_key", "gold"}, {"reward_id", "r9"}, {"amount", "0"}},
  });
  PlayerDataLoader::Instance().RequestKeyedLists();
  // The bit goes up with the call itself, before anything has been sent, and must be down again
  // once the reply is in.
  EXPECT_NE(PlayerDataLoader::Instance().GetPendingMask() & PlayerDataLoader::kKeyedListsBit, 0);
  ASSERT_TRUE(Flush());  // urgent
  ASSERT_EQ(server_->CommandsOf(KeyedListRequest::kCommand).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(KeyedListRequest::kCommand).at(0).params),
            R"({"user_id":")" + userId_ + R"("})");

  // The prefix comes from the kind: 2 gives "item_" plus the item key, 1 gives "reward_" plus the
  // reward id, so the gold reward is filed under r7 and not under gold.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"item_hammer", "reward_r7"}));
  const auto& entries = KeyedListRegistry::Instance().Entries;
  const OwnedItemEntry& hammer = **entries.find("item_hammer");
  EXPECT_EQ(hammer.Count, 3);  // one entry of three, not three entries
  EXPECT_EQ(hammer.Second, 5);
  const OwnedItemEntry& reward = **entries.find("reward_r7");
  // The amount of 250 belongs to the reward item, and the entry still counts as one.
  EXPECT_EQ(reward.Count, 1);
  EXPECT_EQ(reward.Second, 2);
  auto* item = dynamic_cast<RewardItem*>(reward.Item.get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->RewardId, "r7");
  EXPECT_EQ(item->RewardAmount, 250);
  EXPECT_EQ(item->GetItemType(), ItemType::RewardPremium);
  EXPECT_EQ(PlayerDataLoader::Instance().GetPendingMask() & PlayerDataLoader::kKeyedListsBit, 0);
}

TEST_F(KeyedListCallTest, AMalformedReplyLeavesTheRegistryAndClearsThePendingBit) {
  KeyedListRegistry::Instance().Merge(
      {std::make_shared<OwnedItemEntry>(OwnedItemEntry{std::make_shared<GameItem>("boost"), 9, 0, "item_boost"})});
  // The good element comes first, so the failure at the second, which has no kind, happens with
  // one entry already read.
  Reply({JsonObject{{"kind", 2}, {"item_key", "hammer"}, {"count", "3"}}, JsonObject{{"item_key", "hammer"}}});
  PlayerDataLoader::Instance().RequestKeyedLists();
  // Holding the message keeps it alive after the transport lets go of it, so its state can be read
  // once it has been dropped.
  auto message = std::dynamic_pointer_cast<KeyedListRequest>(net().commands().back());
  ASSERT_TRUE(message);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 401);
  EXPECT_EQ(message->keyedEntries.size(), 1u) << "what was read before the bad element stays";
  // Entries gather in the message first and reach the registry only when the whole reply was
  // readable, so the hammer that was read is not merged.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"item_boost"}));
  EXPECT_EQ(PlayerDataLoader::Instance().GetPendingMask() & PlayerDataLoader::kKeyedListsBit, 0);
}

TEST_F(KeyedListCallTest, NothingIsSentWhileTheSwitchIsOffAndAListIsRequired) {
  BuildConfig::KeyedListsSwitch = false;
  PlayerDataLoader::Instance().RequestKeyedLists();
  EXPECT_TRUE(net().commands().empty());
  // The whole mask is checked: a bit set without a request would wait for a reply that cannot
  // come.
  EXPECT_EQ(PlayerDataLoader::Instance().GetPendingMask(), 0);

  KeyedListRequest request(nullptr);
  EXPECT_FALSE(request.ReadReply(nullptr));
  const JsonData object{JsonObject{}};
  EXPECT_FALSE(request.ReadReply(&object));
}

}  // namespace
}  // namespace game
