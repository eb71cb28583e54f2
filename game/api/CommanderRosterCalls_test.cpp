// The commander roster, its slot entries and the items against the fake
// game server through the real transport: the three data replies fill the
// models, an unlock and an entry equip go out, and the equip's reply
// settles the wallet.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerDataLoader.h"
#include "game/data/EntryCountModel.h"
#include "game/json/JsonCodec.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

using testing::ApiTest;
using K = ProtocolKeys;

JsonData Parse(const std::string& text) { return JsonCodec::Deserialize(text); }

// The amounts go out as decimal strings, as in the scripted data replies. The argument order,
// three resources and then the premium, matches SetWallet and WalletAmounts, so one set of four
// numbers reads the same in all three.
JsonData WalletReply(int32_t r1, int32_t r2, int32_t r3, int32_t premium) {
  return JsonData(JsonObject{{std::string(K::kWallet1), std::to_string(r1)},
                             {std::string(K::kWallet2), std::to_string(r2)},
                             {std::string(K::kWallet3), std::to_string(r3)},
                             {std::string(K::kPremium), std::to_string(premium)}});
}

// Runs each test against empty models. The loader, roster, entry registry, item collection and
// entry counts are shared instances that outlive a single test, so they are cleared both before
// and after it.
class CommanderRosterCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Reset();
  }
  // Mirrors SetUp in reverse: the models are emptied while the base fixture is still up, and the
  // base is torn down last.
  void TearDown() override {
    Reset();
    ApiTest::TearDown();
  }
  static void Reset() {
    PlayerDataLoader::ResetForTesting();
    ProgressRecordManager::Instance().Reset();
    TimedEntryRegistry::ResetForTesting();
    ItemCollectionModel::Instance().Reset();
    EntryCountModel::Instance().Clear();
  }
  // Commander 4 available, wearing entry 7 in slot 1; commander 5 busy.
  void ScriptDataReplies() {
    // Slot and state arrive as text: skill1 "7" puts entry 7 in slot 1 and "0" means an empty
    // slot. Status "3" is expected to read as available and "4" as busy, with finish1 giving the
    // busy end in seconds.
    ScriptReply(180001, Parse(R"([
      {"commander_id":"4","skill1":"7","skill2":"0","skill3":"0","skill_time1":"0","skill_time2":"0",
       "skill_time3":"0","status":"3","level":"1","roster_ranked":"1","roster_further":"0","slot_value1":"0"},
      {"commander_id":"5","skill1":"0","skill2":"0","skill3":"0","skill_time1":"0","skill_time2":"0",
       "skill_time3":"0","status":"4","finish1":"2215000000","level":"1","roster_ranked":"2",
       "roster_further":"0","slot_value1":"3"}])"));
    // These rows name no commander. Entry 7's owner can only come from the roster's slots, while
    // status "2" marks it as equipped.
    ScriptReply(200001, Parse(R"([
      {"item_id":"7","entry_kind":"timed","value1":"2","value2":"0","value3":"1","status":"2"},
      {"item_id":"8","entry_kind":"timed","value1":"1","value2":"0","value3":"6","status":"1"}])"));
    // Item 31 is listed twice, once as owned and once in commander 4's set; the test reads it back
    // through that commander.
    ScriptReply(200003, Parse(R"({"items":[{"item_id":"31","id":"100","item_flag":"1","item_text":"1:0.1:0:1",
      "status":"2"}],"item_sets":[{"commander_id":"4","item_list":[{"item_id":"31","building_id":"1","id":"100",
      "item_text":"1:0.1:0:1"}]}]})"));
  }
};

TEST_F(CommanderRosterCallTest, TheDataRepliesFillTheRosterTheEntriesAndTheItems) {
  ScriptDataReplies();
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestRoster();
  loader.RequestTimedEntries();
  loader.RequestItems();
  // An empty pending mask alone is not taken as proof that the entries arrived, so the wait also
  // needs both scripted entries in the registry.
  ASSERT_TRUE(PumpUntil([&] { return loader.GetPendingMask() == 0 && TimedEntryRegistry::Instance().size() == 2; }));

  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  ASSERT_EQ(roster.records.keys(), (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(roster.FindRecord(4)->state, ProgressRecord::kStateAvailable);
  EXPECT_EQ(roster.FindRecord(5)->state, ProgressRecord::kStateBusy);
  // Seconds become milliseconds: 2215000000 * 1000 = 2215000000000. Both values exceed a signed
  // 32-bit integer, so a narrowed conversion would fail here.
  EXPECT_EQ(roster.FindRecord(5)->busyEndMs, 2215000000000);
  EXPECT_EQ(roster.FindRecord(5)->skillLevels[0], 3);
  EXPECT_EQ(roster.FindRecord(5)->rank, 2);

  const TimedEntry* worn = TimedEntryRegistry::Instance().Find(7);
  ASSERT_NE(worn, nullptr);
  EXPECT_TRUE(worn->equipped);
  EXPECT_EQ(worn->ownerCommanderId, 4) << "the roster came first and holds it";
  EXPECT_EQ(TimedEntryRegistry::Instance().Find(8)->ownerCommanderId, 0);

  const std::vector<OwnedItem>* items = ItemCollectionModel::Instance().GetEquippedItems(4);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(items->front().itemId, 31);
  // The item text "1:0.1:0:1" yields 0.1 under stat 1. Raw values are compared so that both sides
  // go through the same fixed-point rounding.
  EXPECT_EQ(ItemCollectionModel::Instance().GetEquippedStats(4).find(1)->Raw(), Fixed::FromFloat(0.1f).Raw());
}

TEST_F(CommanderRosterCallTest, AnUnlockAndAnEquipGoOutAndTheEquipsReplySettlesTheWallet) {
  ScriptDataReplies();
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestRoster();
  loader.RequestTimedEntries();
  ASSERT_TRUE(PumpUntil([&] { return loader.GetPendingMask() == 0 && TimedEntryRegistry::Instance().size() == 2; }));
  ProgressRecordManager& roster = ProgressRecordManager::Instance();

  // The unlock's reply repeats these amounts, so the wallet change checked at the end can only
  // come from the equip.
  SetWallet(10, 20, 30, 40);
  ScriptReply(180002, WalletReply(10, 20, 30, 40));
  roster.UnlockAndSend(9);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180002).size(), 1u);
  EXPECT_EQ(Params(180002), R"({"commander_id":"9"})");
  EXPECT_EQ(roster.FindRecord(9)->state, ProgressRecord::kStateAvailable);

  ScriptReply(180005, WalletReply(10, 25, 30, 40));
  // Moves entry 7 to slot 2 of commander 5, whose slots were all empty; the request therefore
  // carries 7 in skill_slot2 and 0 in the others.
  roster.EquipEntryAndSend(TimedEntryRegistry::Instance().Find(7), 5, 2);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180005).size(), 1u);
  EXPECT_EQ(Params(180005), R"({"commander_id":"5","skill_slot1":"0","skill_slot2":"7","skill_slot3":"0","value":"4"})")
      << "the entry moved from commander 4";
  EXPECT_EQ(roster.FindRecord(4)->GetEntrySlot(1), 0);
  EXPECT_EQ(TimedEntryRegistry::Instance().Find(7)->ownerCommanderId, 5);
  EXPECT_EQ(Wallet(), (ServerApi::WalletAmounts{10, 25, 30, 40})) << "the server's differing amount is taken";

  // A commander the roster lacks sends nothing.
  const size_t sent = server_->CommandsOf(180005).size();
  // Entry 8 exists and is unworn, so the absent commander 11 is the only thing that differs from a
  // valid equip.
  roster.EquipEntryAndSend(TimedEntryRegistry::Instance().Find(8), 11, 1);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(180005).size(), sent);
}

}  // namespace
}  // namespace game
