// The environment preset slot calls against the fake game server: the list
// and preset replies fill SlotEntryModel, a slot purchase and a slot choice
// go out and their replies ask for what changed.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/platform/ClientSettings.h"
#include "game/core/ClientSession.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/models/PlayerWallet.h"
#include "game/models/SlotEntryModel.h"

namespace game {
namespace {

using testing::ApiTest;

// Scripts replies by command number, calls SlotEntryModel's static request methods, exchanges with
// the fake server and then reads the singleton model. Command 360001 brings the list, 360003 the
// two presets, 360002 is a purchase and 360004 a selection. The replies carry only ids, flags and
// percentages, so SetUp packs a table with rows for slots 2 and 5 that supplies the texts and
// values. The model outlives a test, which is why its state is cleared both before and after each
// one.
class SlotEntryCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Reset();
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kSlotEntryTable),
                                       {{"2", "dawn", "icon_dawn", "warm", "300"},
                                        {"5", "dusk", "icon_dusk", "", "450"}})});
  }
  void TearDown() override {
    Reset();
    ApiTest::TearDown();
  }
  // The model's own Reset keeps the id lookup, so an empty apply is needed to clear it. That apply
  // leaves an empty list behind, and the second Reset turns it back into null. The percentage
  // survives a Reset too, hence the explicit zero.
  static void Reset() {
    model().Reset();
    model().ApplyEntries({});
    model().Reset();
    model().pricePercent = 0;
    ClientSession::ReloadContent();
  }
  void Reply(int32_t command, const char* payload) { ScriptReply(command, JsonCodec::Deserialize(payload)); }
  // The parameters of every command of that number from the index on.
  std::vector<std::string> ParamsFrom(int32_t command, size_t from) {
    std::vector<std::string> out;
    const auto received = server_->CommandsOf(command);
    for (size_t i = from; i < received.size(); ++i) out.push_back(JsonCodec::Serialize(received[i].params));
    return out;
  }
  // Sends what is queued and applies the replies, leaving what their
  // handlers queue for the next exchange.
  void ExchangeOnce() {
    Advance(0.5f);
    ASSERT_TRUE(Settle());
  }
  size_t Count(int32_t command) { return server_->CommandsOf(command).size(); }
  static SlotEntryModel& model() { return SlotEntryModel::Instance(); }
};

TEST_F(SlotEntryCallTest, TheListAndPresetRepliesFillTheModel) {
  // Two entries of slot 2 (the later one wins the lookup), a slot without a
  // row and an entry without an id.
  Reply(360001, R"({"price_percent":"80","slot_entries":[
      {"slot_entry_id":"2","status":"1"},{"slot_entry_id":"5"},
      {"slot_entry_id":"2","status":"0"},{"slot_entry_id":"9","status":"1"},{}]})");
  Reply(360003, R"({"preset_a":"3","preset_b":"4"})");
  SlotEntryModel::RequestEntries();
  SlotEntryModel::RequestCounters();
  Exchange();

  EXPECT_EQ(Params(360001), R"({"user_id":")" + userId_ + R"("})");
  EXPECT_EQ(Params(360003), Params(360001));
  EXPECT_EQ(model().pricePercent, 80);
  const SlotEntryModel::EntryList* entries = model().GetEntries();
  ASSERT_NE(entries, nullptr);
  ASSERT_EQ(entries->size(), 5u);
  // The reply names only the id and status of this entry. The texts and the 300 come from the
  // table row of slot 2, and the list-wide 80 percent appears on the entry as well.
  const SlotEntry& first = *(*entries)[0];
  EXPECT_EQ(first.id, 2);
  EXPECT_EQ(first.text1, "dawn");
  EXPECT_EQ(first.text2, "icon_dawn");
  EXPECT_EQ(first.text3, "warm");
  EXPECT_EQ(first.value, 300);
  EXPECT_EQ(first.pricePercent, 80);
  EXPECT_TRUE(first.unlocked);
  EXPECT_FALSE(first.secondFlag);
  EXPECT_EQ((*entries)[1]->value, 450);
  EXPECT_EQ((*entries)[3]->text2, "") << "a slot the table does not know keeps empty texts";
  EXPECT_EQ((*entries)[4]->id, 0) << "an entry without an id";

  ASSERT_NE(model().GetEntry(2), nullptr);
  EXPECT_FALSE(model().GetEntry(2)->unlocked) << "the later entry of slot 2";
  EXPECT_EQ(model().GetEntry(7), nullptr);
  // Slot 9 and the first entry of slot 2 have status 1, so the answer is false although the lookup
  // holds the locked entry of slot 2.
  EXPECT_FALSE(model().HasNoUnlockedEntry());
  EXPECT_EQ(model().GetCounterA(), 3);
  EXPECT_EQ(model().GetCounterB(), 4);

  // A reset forgets the list and the presets; the lookup still answers.
  model().Reset();
  EXPECT_EQ(model().GetEntries(), nullptr);
  ASSERT_NE(model().GetEntry(5), nullptr);
  EXPECT_EQ(model().GetEntry(5)->text1, "dusk");
  // -1 stands for a preset that has not been received, which keeps it apart from a real 0.
  EXPECT_EQ(model().GetCounterA(), -1);
  EXPECT_EQ(model().GetCounterB(), -1);
  EXPECT_EQ(model().pricePercent, 80);
}

TEST_F(SlotEntryCallTest, AListWithoutPricePercentOrUnlockedEntryClearsBoth) {
  // A stale 50, so the 0 expected below can only come from applying a reply that has no
  // price_percent.
  model().pricePercent = 50;
  Reply(360001, R"({"slot_entries":[{"slot_entry_id":"5","status":"2"}]})");
  SlotEntryModel::RequestEntries();
  Exchange();
  EXPECT_EQ(model().pricePercent, 0);
  ASSERT_NE(model().GetEntries(), nullptr);
  ASSERT_EQ(model().GetEntries()->size(), 1u);
  EXPECT_EQ(model().GetEntry(5)->pricePercent, 0);
  EXPECT_TRUE(model().HasNoUnlockedEntry()) << "only a value of 1 unlocks";

  model().ApplyEntries({});
  ASSERT_NE(model().GetEntries(), nullptr);
  EXPECT_TRUE(model().GetEntries()->empty());
  EXPECT_TRUE(model().HasNoUnlockedEntry());
  EXPECT_EQ(model().GetEntry(5), nullptr) << "every apply rebuilds the lookup";
}

// Unknown memory (-1) and 512 MB send the slot for layout modes 1 and 2, in that order, whatever
// page was passed; 1024 MB sends mode 2 only.
TEST_F(SlotEntryCallTest, ASmallDeviceSelectsTheSlotForBothLayoutModes) {
  struct Case {
    const char* name;
    int32_t memory;
    std::vector<std::string> sent;
  } cases[] = {
      {"memory unknown", -1, {R"({"layout_mode":1,"slot_entry_id":3})", R"({"layout_mode":2,"slot_entry_id":3})"}},
      {"512 MB", 512, {R"({"layout_mode":1,"slot_entry_id":3})", R"({"layout_mode":2,"slot_entry_id":3})"}},
      {"1024 MB", 1024, {R"({"layout_mode":2,"slot_entry_id":3})"}},
  };
  Reply(360004, "{}");
  Reply(360003, R"({"preset_a":"3","preset_b":"3"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fake server keeps the commands of earlier rounds, so each round remembers the counts it
    // starts from and looks only at what was added.
    const size_t selects = Count(360004);
    const size_t counters = Count(360003);
    // Puts the presets back to -1, so the 3 checked at the end must come from this round's reply.
    model().Reset();
    ClientSettings::Instance().SetDeviceMemoryForTesting(c.memory);
    SlotEntryModel::Select(LayoutPage::War, 3);
    // One exchange delivers the selections while the preset requests set off by their replies stay
    // queued for the next one.
    ExchangeOnce();
    EXPECT_EQ(ParamsFrom(360004, selects), c.sent);
    Exchange();  // each selection's reply asks for the presets
    EXPECT_EQ(Count(360003) - counters, c.sent.size());
    EXPECT_EQ(model().GetCounterB(), 3);
  }
}

TEST_F(SlotEntryCallTest, OnlyADonePurchaseReloadsTheListAndSetsThePremium) {
  struct Case {
    const char* reply;
    size_t listRequests;
    int32_t premium;
  } cases[] = {
      {R"({"status":"1","premium":"70"})", 1, 70},
      {R"({"status":"2","premium":"70"})", 0, 100},
      {R"({})", 0, 100},
  };
  Reply(360001, R"({"slot_entries":[]})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    const size_t lists = Count(360001);
    // Every round starts from a premium of 100. The accepted reply sets it to 70, the balance it
    // names; subtracting 70 would have left 30.
    SetWallet(0, 0, 0, 100);
    Reply(360002, c.reply);
    SlotEntryModel::Unlock(5);
    // The purchase is answered here; a list request made by its reply goes out only with the
    // Exchange below.
    ExchangeOnce();
    EXPECT_EQ(Params(360002), R"({"slot_entry_id":5})");
    Exchange();
    EXPECT_EQ(Count(360001) - lists, c.listRequests);
    EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), c.premium);
  }
}

}  // namespace
}  // namespace game
