// The exchange model against the fake game server: the state reply into the
// model, the exchange guard, material trades and purchases.

#include "game/core/ClientSession.h"
#include "game/models/ExchangeModel.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/PlayerData.h"
#include "game/net/messages/exchange/ExchangeItemRequest.h"
#include "game/net/messages/exchange/ExchangeStateRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/models/PlayerWallet.h"

namespace game {
namespace {

using testing::ApiTest;

// The tests work on the one model behind Instance, so state would carry over from test to test.
// Restarting the session on both sides lets a case count on the starting values, such as
// PurchaseCount 0, ExchangeIdle true and the nine seeded materials.
class ExchangeModelTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  // The payload is copied into a string that the handler holds by value, because the handler runs
  // later, while the queue is pumped. It parses the text again for each command, so a command sent
  // twice gets its own parsed reply. The leading 0 marks an accepted command; the drop tests pass
  // 5 there instead.
  void Reply(int32_t command, const char* payload) {
    const std::string text = payload;
    server_->SetReply(command, [text](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonCodec::Deserialize(text));
    });
  }
  // Frames of 0.25 s until the queue is idle and empty (the commands here are
  // not urgent, so each waits for the batch interval).
  bool Settle() {
    // One idle moment is not enough, since a reply can queue a follow-up: the reply to 370002
    // leads to a 370004. Each round passes the batch interval and pumps until idle, and only an
    // empty queue ends the loop with success. Five rounds bound a chain that never empties.
    for (int i = 0; i < 5; ++i) {
      Advance(0.6f);
      if (!PumpUntil([] { return net().GetState() == NetworkManager::kStateIdle; })) return false;
      if (net().commands().empty()) return true;
    }
    return false;
  }
  static ExchangeModel& model() { return ExchangeModel::Instance(); }
  // Copies the pairs in the map's own order, so a comparison checks the order of the keys as well
  // as the counts. Index 0 is key 211 and index 1 is key 212.
  static std::vector<std::pair<int32_t, int32_t>> Materials() {
    return {model().MaterialCounts.begin(), model().MaterialCounts.end()};
  }
};

// One seeded key gets a count and one foreign key is added. The reset has to bring 212 back to 0
// and also drop 999, so zeroing the existing values alone would not pass.
TEST_F(ExchangeModelTest, TheResetSeedsTheNineMaterialKeysWithZero) {
  model().MaterialCounts.insert_or_assign(212, 9);
  model().MaterialCounts.insert_or_assign(999, 1);
  model().Reset();
  EXPECT_EQ(Materials(), (std::vector<std::pair<int32_t, int32_t>>{
                             {211, 0}, {212, 0}, {213, 0}, {221, 0}, {222, 0}, {223, 0}, {231, 0}, {232, 0}, {233, 0}}));
}

TEST_F(ExchangeModelTest, TheStateReplyFillsTheModelThroughTheTransport) {
  // Entries a and b tie at 30 in one group, c has the higher 90 but is inactive, and d has no cost
  // text at all. The numbers arrive as texts, and the job's 0 seconds stands for a finished job.
  Reply(370001, R"({"level": "3", "purchases": "2",
    "entries": {"a": {"id": "5", "value2": "40", "value3": "7", "value4": "0", "kind": "1", "active": "1",
                      "costs": [{"cost_id": "12", "cost_amount": "30"}]},
                "b": {"id": "6", "value2": "41", "value3": "8", "value4": "0", "kind": "2", "active": "1",
                      "costs": [{"cost_id": "12", "cost_amount": "30"}, {"cost_id": "3", "cost_amount": "1"}]},
                "c": {"id": "7", "value2": "42", "value3": "9", "value4": "0", "kind": "3", "active": "0",
                      "costs": [{"cost_id": "12", "cost_amount": "90"}]},
                "d": {"id": "8", "value2": "43", "value3": "9", "value4": "0", "kind": "3", "active": "1",
                      "costs": []}},
    "materials": {"212": "5"},
    "job": {"job_value": "4", "job_material": "221", "job_seconds": "0"}})");
  model().RequestState();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(370001).at(0).params), "{}");
  EXPECT_EQ(model().Level, 3);
  EXPECT_EQ(model().PurchaseCount, 2);
  EXPECT_EQ(model().Entries.size(), 3u);  // the entry without an effect is skipped
  EXPECT_FALSE(model().Entries.contains(8));
  ASSERT_TRUE(model().LastAddedEntry.has_value());
  // An inactive entry still becomes the last added one, while the skipped entry 8, which came
  // later, does not.
  EXPECT_EQ(model().LastAddedEntry->entryId, 7);
  // Group 0 (type 12 has no row): the equal value of entry 6 replaced 5's;
  // the inactive entry 7 did not count.
  EXPECT_EQ(model().BestValueByGroup.size(), 1u);
  EXPECT_EQ(*model().BestValueByGroup.find(0), 30);
  // Entry 7 is inactive itself; the answer is true because the active entries 5 and 6 share its
  // group.
  EXPECT_TRUE(model().HasActiveOfSameGroup(7));
  EXPECT_EQ(Materials()[1], (std::pair<int32_t, int32_t>{212, 5}));
  EXPECT_EQ(model().MaterialTexts.size(), 9u);
  EXPECT_EQ(model().MaterialTexts[1], "212_5");
  EXPECT_EQ(model().JobValue, 4);
  EXPECT_EQ(model().JobMaterialKey, 221);
  // The reply's 0 seconds is below 1, so it is stored as -1 and the job counts as finished, though
  // its value and material are kept.
  EXPECT_EQ(model().JobSeconds, -1);
  EXPECT_TRUE(model().JobFinished);
  EXPECT_FALSE(WaitShown());
}

// The reader stops where the reply goes wrong, and the model takes what it
// read before, as far as it got.
struct ExchangeStateReaderCase {
  const char* name;
  const char* payload;
  // Copied into the message's skipJobSection; a job section in the payload is then ignored without
  // making the reply unreadable.
  bool skipJob;
  // Whether the reader got through the whole payload. When false, the model is still expected to
  // hold what was read before the stop.
  bool answered;
  size_t entries;
  // The model's value after the apply; -1 means that no job is running.
  int32_t jobSeconds;
};
// The text "none" in place of a section counts as an empty one, so the reply is still answered. A
// fault loses the entry being read but not those before it: with "active" missing in b, entry a
// stays and the count is 1, while a bad cost inside the only entry leaves 0.
const ExchangeStateReaderCase kExchangeStateReaderCases[] = {
    {"empty markers", R"({"entries": "none", "materials": "none", "job": "none"})", false, true, 0, -1},
    {"job skipped", R"({"job": {"job_seconds": "50"}})", true, true, 0, -1},
    {"job read", R"({"job": {"job_seconds": "50"}})", false, true, 0, 50},
    {"entry key missing", R"({"entries": {"a": {"id": "1", "value2": "1", "value3": "1", "value4": "1",
        "kind": "1", "active": "1", "costs": [{"cost_id": "1", "cost_amount": "1"}]},
        "b": {"id": "2", "value2": "1", "value3": "1", "value4": "1", "kind": "1",
        "costs": []}}})", false, false, 1, -1},
    {"cost not an object", R"({"entries": {"a": {"id": "1", "value2": "1", "value3": "1", "value4": "1",
        "kind": "1", "active": "1", "costs": [5]}}})", false, false, 0, -1},
    {"material key not a number", R"({"materials": {"x": "5"}})", false, false, 0, -1},
    {"material count not a text", R"({"materials": {"211": 5}})", false, false, 0, -1},
    {"payload not an object", R"([])", false, false, 0, -1},
};

class ExchangeStateReaderTest : public ExchangeModelTest,
                                public ::testing::WithParamInterface<ExchangeStateReaderCase> {};

TEST_P(ExchangeStateReaderTest, TheStateReaderStopsAtWhatItCannotRead) {
  const ExchangeStateReaderCase& c = GetParam();
  SCOPED_TRACE(c.name);
  ExchangeStateRequest message(nullptr);
  // Set before Answer, because the payload is read there and the reader has to know by then
  // whether to take the job section.
  message.skipJobSection = c.skipJob;
  Answer(message, OrderedJson::parse(c.payload));
  EXPECT_EQ(message.answered, c.answered);
  // Applied for unanswered messages too, since the model also takes over a reply that was only
  // partly read.
  model().ApplyState(message);
  EXPECT_EQ(model().Entries.size(), c.entries);
  EXPECT_EQ(model().JobSeconds, c.jobSeconds);
  // Holds in every case: the reset seeds the nine keys, and an unreadable key such as "x" adds
  // none.
  EXPECT_EQ(model().MaterialCounts.size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangeStateReaderTest, ::testing::ValuesIn(kExchangeStateReaderCases));

// The material 212 carries a number instead of a text, so reading stops there. Level and 211 come
// earlier in the payload and arrive; 212 shows the reset's 0 instead of the old 9.
TEST_F(ExchangeModelTest, ARefusedStateReplyResetsTheModelAndKeepsWhatItRead) {
  model().MaterialCounts.insert_or_assign(212, 9);
  model().Level = 2;
  Reply(370001, R"({"level": "5", "materials": {"211": "4", "212": 5}})");
  model().RequestState();
  // Taken while the message is still queued, so that its result code can be looked at after the
  // queue has let go of it.
  auto message = net().commands().back();
  Advance(0.6f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(message->resultCode, NetworkManager::kCodeUnreadable);
  EXPECT_EQ(model().Level, 5);
  EXPECT_EQ(Materials()[0], (std::pair<int32_t, int32_t>{211, 4}));
  EXPECT_EQ(Materials()[1], (std::pair<int32_t, int32_t>{212, 0})) << "reset, and not read";
  EXPECT_TRUE(model().MaterialTexts.empty()) << "the section was not read to its end";
  for (auto& box : boxes()) box.onButton();
}

// The second request is discarded, not held back for later: after the queue has settled, 31 is the
// only id that was sent. The last part shows that a drop reopens the guard just as a reply does.
TEST_F(ExchangeModelTest, ASecondExchangeWaitsForTheFirstAndADropLetsItGoAgain) {
  Reply(370002, R"({})");
  Reply(370004, R"({})");
  model().RequestExchange(31);
  model().RequestExchange(32);
  ASSERT_TRUE(Settle());
  const auto sent = server_->CommandsOf(370002);
  ASSERT_EQ(sent.size(), 1u);
  // A freshly built request shows the parameter's name and its default of 0, next to the 31 that
  // was really sent.
  EXPECT_EQ(WrittenRequest(*std::make_shared<ExchangeItemRequest>(nullptr)).at("params").dump(), R"({"value3":0})");
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"value3":31})");
  EXPECT_TRUE(model().CanExchange);
  EXPECT_EQ(server_->CommandsOf(370004).size(), 1u);  // the bonus values are fetched again

  // A non-zero code in the element makes the transport drop the command instead of handing it to
  // the reply handler.
  server_->SetReply(370002, [](const FakeGameServer::Command&) { return FakeGameServer::Element(5); });
  model().RequestExchange(33);
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_TRUE(model().CanExchange);
  EXPECT_FALSE(WaitShown());
}

// A trade goes only once the window started an exchange; its reply, or its
// drop, makes the model idle again.
TEST_F(ExchangeModelTest, AnEntryTradeNeedsAStartedExchangeAndEndsIt) {
  Reply(370003, R"({})");
  Reply(370004, R"({})");
  // ExchangeIdle is still true here, so the request ends before anything is queued.
  model().RequestTrade(5);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(server_->CommandsOf(370003).empty());

  ExchangeEntry entry;
  entry.entryId = 5;
  model().Entries.insert_or_assign(5, entry);
  // Does what the exchange window does when it starts an exchange. Without it the trade would be
  // ignored, as above.
  model().ExchangeIdle = false;
  model().RequestTrade(5);
  EXPECT_TRUE(WaitShown());
  ASSERT_TRUE(Settle());
  const auto sent = server_->CommandsOf(370003);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"id":5})");
  ASSERT_TRUE(model().ExchangeTarget.has_value());
  EXPECT_EQ(model().ExchangeTarget->entryId, 5);
  EXPECT_TRUE(model().ExchangeIdle);
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(server_->CommandsOf(370004).size(), 1u);

  server_->SetReply(370003, [](const FakeGameServer::Command&) { return FakeGameServer::Element(5); });
  // The first reply made the model idle again, so the flag has to be cleared once more before a
  // second trade can go out.
  model().ExchangeIdle = false;
  model().RequestTrade(5);
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_TRUE(model().ExchangeIdle);
  EXPECT_FALSE(WaitShown());
}

struct ExchangeTradeCase {
  const char* name;
  const char* reply;
  int32_t materialKey;
  // The count of material 211 expected afterwards. It starts at 10, whichever key the trade names.
  int32_t count211;
  // Whether the reply starts the job, which also clears PendingTrade.
  bool started;
};
// A success takes 10 - 4 = 6. A reply without a status acts like a refusal. Key 500 has no
// counter, so nothing is subtracted and no tenth key appears, yet the job starts all the same.
const ExchangeTradeCase kExchangeTradeCases[] = {
    {"success", R"({"status": "1"})", 211, 6, true},
    {"refused", R"({"status": "0"})", 211, 10, false},
    {"no status", R"({})", 211, 10, false},
    {"key not counted", R"({"status": "1"})", 500, 10, true},
};

class ExchangeTradeTest : public ExchangeModelTest, public ::testing::WithParamInterface<ExchangeTradeCase> {};

TEST_P(ExchangeTradeTest, ATradeConsumesItsMaterialOnlyWhenCountedAndSucceeded) {
  const ExchangeTradeCase& c = GetParam();
  SCOPED_TRACE(c.name);
  Reply(370007, c.reply);
  model().MaterialCounts.insert_or_assign(211, 10);
  // The amount subtracted comes from TradeCost, which the exchange window normally sets; it is
  // given the same 4 as the row's amount.
  model().TradeCost = 4;
  // The row is filled in field order: id 81, second value 17, material key, amount 4, wait 600.
  // Only the id, the key and the second value are sent.
  model().RequestMaterialTrade({81, 17, c.materialKey, 4, 600});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(370007).back().params),
            R"({"id":81,"material_key":)" + std::to_string(c.materialKey) + R"(,"trade_value":17})");
  EXPECT_EQ(*model().MaterialCounts.find(211), c.count211);
  EXPECT_EQ(model().MaterialCounts.size(), 9u);
  // A refused trade stays pending, while a started one is used up.
  EXPECT_EQ(model().PendingTrade.has_value(), !c.started);
  // The 600 seconds come from the pending row, since the reply carries nothing but a status.
  EXPECT_EQ(model().JobSeconds, c.started ? 600 : -1);
  EXPECT_EQ(model().JobValue, c.started ? 17 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangeTradeTest, ::testing::ValuesIn(kExchangeTradeCases));

struct ExchangePurchaseCase {
  const char* name;
  const char* reply;
  int32_t premium;
  int32_t purchases;
  bool box;  // a refusal the player is told about
};
// The premium starts at 40 and takes the reply's balance only together with status 1; a success
// without a balance still counts the purchase. A missing status and -2 both open a box, while code
// 3 is refused silently.
const ExchangePurchaseCase kExchangePurchaseCases[] = {
    {"success with balance", R"({"status": "1", "premium_balance": "77"})", 77, 1, false},
    {"success without balance", R"({"status": "1"})", 40, 1, false},
    {"no status", R"({"premium_balance": "77"})", 40, 0, true},
    {"not enough", R"({"status": "-2", "premium_balance": "77"})", 40, 0, true},
    {"other code", R"({"status": "3"})", 40, 0, false},
};

class ExchangePurchaseTest : public ExchangeModelTest, public ::testing::WithParamInterface<ExchangePurchaseCase> {};

TEST_P(ExchangePurchaseTest, APurchaseSetsThePremiumOnlyWhenTheReplyTellsIt) {
  const ExchangePurchaseCase& c = GetParam();
  SCOPED_TRACE(c.name);
  SetWallet(1, 2, 3, 40);
  Reply(370010, c.reply);
  // Boxes are compared with the count before the request, so the check doesn't depend on any that
  // were already there.
  const size_t boxesBefore = boxes().size();
  model().RequestPurchase();
  EXPECT_TRUE(WaitShown());
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(Wallet()[3], c.premium);
  EXPECT_EQ(model().PurchaseCount, c.purchases);
  if (c.box) {
    ASSERT_EQ(boxes().size(), boxesBefore + 1);
    EXPECT_EQ(boxes().back().type, 1);
    boxes().back().onButton();
  } else {
    EXPECT_EQ(boxes().size(), boxesBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangePurchaseTest, ::testing::ValuesIn(kExchangePurchaseCases));

struct ExchangeEntryFlagCase {
  const char* name;
  const char* reply;
  int32_t active;
  bool box;
  // How many 370004 requests must follow: a changed flag changes the active bonuses, so they are
  // fetched again only on success.
  size_t countRequests;
};
const ExchangeEntryFlagCase kExchangeEntryFlagCases[] = {
    {"success", R"({"status": "1"})", 1, false, 1},
    {"no status", R"({})", 0, true, 0},
    {"refused", R"({"status": "-2"})", 0, true, 0},
    {"other code", R"({"status": "4"})", 0, false, 0},
};

class ExchangeEntryFlagTest : public ExchangeModelTest, public ::testing::WithParamInterface<ExchangeEntryFlagCase> {};

TEST_P(ExchangeEntryFlagTest, AnEntryFlagChangesTheEntryOnlyOnSuccess) {
  const ExchangeEntryFlagCase& c = GetParam();
  SCOPED_TRACE(c.name);
  // The flag starts at 0, so a 1 afterwards can only come from the reply. The cost text is needed,
  // because AddEntry skips an entry without a readable one.
  model().AddEntry({5, 0, 0, 0, 1, 0, {"12_30"}});
  Reply(370009, c.reply);
  Reply(370004, R"({})");
  const size_t countsBefore = server_->CommandsOf(370004).size();
  const size_t boxesBefore = boxes().size();
  model().RequestSetEntryFlag(5, 1);
  ASSERT_TRUE(Settle());
  // The entry's id travels under the name value2 and the flag under active.
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(370009).back().params), R"({"value2":5,"active":1})");
  EXPECT_EQ(model().Entries.find(5)->flagValue, c.active);
  EXPECT_EQ(boxes().size(), boxesBefore + (c.box ? 1 : 0));
  if (c.box) boxes().back().onButton();
  EXPECT_EQ(server_->CommandsOf(370004).size(), countsBefore + c.countRequests);
  EXPECT_FALSE(WaitShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangeEntryFlagTest, ::testing::ValuesIn(kExchangeEntryFlagCases));

TEST_F(ExchangeModelTest, AWaitSkipSetsThePremiumOnlyOnStatusOne) {
  struct Case {
    const char* name;
    const char* reply;
    int32_t premium;
  };
  const Case cases[] = {
      {"status 1", R"({"status": "1", "premium": "12"})", 12},
      {"status 2", R"({"status": "2", "premium": "12"})", 40},
      {"status 1 without premium", R"({"status": "1"})", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled again for each case, because the first one leaves 12 behind and the others expect the
    // untouched 40.
    SetWallet(1, 2, 3, 40);
    Reply(370008, c.reply);
    model().RequestWaitSkip();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Wallet()[3], c.premium);
  }
}

TEST_F(ExchangeModelTest, APaidRefreshWithoutATierRowTellsTheWalletAndTheLevelChargingNothing) {
  std::vector<ExchangeModel::Change> told;
  // The listener writes into a local vector by reference, so it has to be removed before the
  // vector goes out of scope.
  const int64_t listener = ExchangeModel::AddListener([&told](ExchangeModel::Change c) { told.push_back(c); });
  // Both currencies start well above 0, so a charge to either one would show in the final
  // comparison.
  PlayerData::SetCounterPoints(1250);
  PlayerWallet::ReplaceAmounts({7, 8, 9, 12500});

  ExchangeModel::RefreshCurrencyDisplay();
  EXPECT_EQ(told, std::vector<ExchangeModel::Change>{ExchangeModel::Change::Wallet});

  told.clear();
  // No tier row for the new level: nothing is charged, the wallet is still told.
  Reply(370006, R"({"level": "99"})");
  model().RequestPaidRefresh(2);
  ASSERT_TRUE(Settle());
  ExchangeModel::RemoveListener(listener);
  EXPECT_EQ(model().Level, 99);
  // The order matters here: the wallet is told first, then the level.
  EXPECT_EQ(told, (std::vector<ExchangeModel::Change>{ExchangeModel::Change::Wallet, ExchangeModel::Change::LevelPaid}));
  EXPECT_EQ(PlayerData::GetCounterPoints(), 1250);
  const ResourceBundle& wallet = PlayerWallet::GetWallet();
  EXPECT_EQ((std::array<int32_t, 4>{wallet.GetResource1(), wallet.GetResource2(), wallet.GetResource3(),
                                    wallet.GetPremium()}),
            (std::array<int32_t, 4>{7, 8, 9, 12500}));
}

}  // namespace
}  // namespace game
