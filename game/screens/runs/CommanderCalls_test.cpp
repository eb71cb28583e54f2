// The commander roster, loss report, progress, counter and item calls and
// the confirmation request calls against the fake game server through the
// real transport: what their replies leave in the roster, the wallet, the
// confirmation model and the windows, their wallet checks, the wait
// indicator, and what a dropped command leaves behind.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/FeatureLobbyModel.h"
#include "game/base/SoundPlayer.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/ui/kit/ListView2D.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/kit/Button2D.h"

namespace game {
namespace {

// Fields not passed here, Sold among them, stay as ShopOffer itself sets them up. Tests that file
// an offer under Confirmations().Offers use the same number for the key and for slot; the featured
// offer, which has no place in that map, is given slot -1.
ShopOffer MakeOffer(int32_t id, int32_t kind, int32_t price, int32_t slot, int32_t discount = 0, int32_t count = 1) {
  ShopOffer offer;
  offer.Id = id;
  offer.Kind = kind;
  offer.Count = count;
  offer.Price = price;
  offer.Slot = slot;
  offer.Discount = discount;
  return offer;
}


using testing::ApiTest;
using Fault = FakeGameServer::Fault;

// Turns a case's reply text into the value ScriptReply takes, so the tables below can hold replies
// as plain strings.
JsonData Json(const char* text) { return JsonCodec::Deserialize(text); }

// A table row of `columns` zero cells but the given ones.
std::vector<std::string> Row(size_t columns, const std::vector<std::pair<size_t, std::string>>& given) {
  // Cells are text, so an untouched cell is the string "0" and not an empty one. A column beyond
  // the row throws from at(), so a wrong index ends the test instead of writing past the row.
  std::vector<std::string> row(columns, "0");
  for (const auto& [column, text] : given) row.at(column) = text;
  return row;
}

// Each test queues calls through ServerApi, lets Exchange() carry them to the fake server and
// back, then looks at the models and windows. Replies have to be scripted before the exchange that
// fetches them. What is checked between the call and Exchange() is the state set at sending; what
// is checked after it is the work of the reply.
class CommanderCallTest : public ApiTest {
 protected:
  // The base fixture comes up first, then the models are emptied, and only then are the windows
  // registered that the tests open.
  void SetUp() override {
    ApiTest::SetUp();
    ResetModels();
    Register<UnitDetailWindow>(9101);
    RotatingShopWindow::RegisterWindow();
    // The commander window asks for the own squad when it first opens.
    ScriptReply(220017, JsonData());
    Register<TimedListWindow>(9104);
  }
  // The models are emptied before the base fixture goes down, the reverse of the order in SetUp.
  void TearDown() override {
    ResetModels();
    ApiTest::TearDown();
  }
  // These singletons outlive a test, so they are reset on both sides of it: before, against what
  // an earlier test left, and after, so that records, offers and tables written here do not reach
  // the next one.
  static void ResetModels() {
    GameFlowController::ResetForTesting();
    ProgressRecordManager::Instance().Reset();
    ConfirmationRequestModel::Instance().Reset();
    ItemCollectionModel::Instance().Reset();
    FeatureLobbyModel::Instance().Reset();
    GameDataRegistry::ResetForTesting();
    AssetBundleManager::ResetForTesting();
  }
  static ProgressRecordManager& Roster() { return ProgressRecordManager::Instance(); }
  static ConfirmationRequestModel& Confirmations() { return ConfirmationRequestModel::Instance(); }
  // A second call with the same id replaces the roster's record. The loops below rely on that to
  // start each case with a fresh one. The returned pointer refers to the very record the roster
  // holds, so a test sees through it what a reply changed.
  static ProgressRecordManager::RecordPtr AddRecord(int32_t commanderId) {
    auto record = ProgressRecordManager::CreateRecord(commanderId);
    Roster().records.insert_or_assign(commanderId, record);
    return record;
  }
  // Commander 5 with levels 1 to 4 at experience 0, 100, 300 and 600.
  void WriteCommanderTables() {
    // Column 0 holds the level and column 7 the experience it starts at; the other seven cells
    // stay "0".
    auto level = [](int32_t n, int32_t experience) {
      return Row(9, {{0, std::to_string(n)}, {7, std::to_string(experience)}});
    };
    // The commander's row names its level table in column 29, so that text and the name the second
    // table is packed under must stay the same. Change one alone and commander 5 has no levels to
    // look up.
    WriteDataTables(
        {TablePacker::Pack(std::string(ResourceNames::kCommanderTable),
                           {Row(44, {{0, "5"}, {29, "levels_c5"}})}),
         TablePacker::Pack("levels_c5", {level(1, 0), level(2, 100), level(3, 300), level(4, 600)}),
         TablePacker::Pack(std::string(ResourceNames::kCommanderRankTable), {Row(5, {{0, "1"}, {3, "4"}})})});
  }
  // Sends what is queued; the transport gives up on the injected fault.
  void Drop() {
    // The fault has to be in place before Advance() sends the queue. The closing Reset() empties
    // the transport so that a test can go on sending after a drop. A failed ASSERT_TRUE returns
    // from this helper only, which skips the reset but lets the calling test run on.
    server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
    Advance(0.5f);
    ASSERT_TRUE(RunUntilErrorBox());
    net().Reset();
  }
};

// ---- the roster and loss reports ----

TEST_F(CommanderCallTest, TheValueCallChecksTheWalletWithResourceThreeAgainstZero) {
  // The reply is compared with the wallet as if resource 3 were 0. With a wallet of 10, 20, 30,
  // 40, a reply of 10, 20, 0, 40 counts as equal and the 30 survives. Once some amount differs,
  // all four are taken from the reply, so in the last case resource 3 does drop to 0. The kind
  // column is the extraCount expected on commander 5.
  struct Case {
    const char* name;
    int32_t commanderId;
    const char* reply;
    WalletAmounts wallet;
    int32_t kind;
  };
  const Case cases[] = {
      {"matches (resource 3 returned as 0): nothing changes", 5,
       R"({"res1":"10","res2":"20","res3":"0","premium":"40","result":"9"})", {10, 20, 30, 40}, 9},
      {"resource 3 returned as the wallet's: differs from 0, set", 5,
       R"({"res1":"10","res2":"20","res3":"30","premium":"41","result":"3"})", {10, 20, 30, 41}, 3},
      {"an unknown commander: no record changes, the wallet is still checked", 77,
       R"({"res1":"12","res2":"20","res3":"0","premium":"40","result":"4"})", {12, 20, 0, 40}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case: the last one expects 0, which would fail if the 3 of the case
    // before were still there.
    auto record = AddRecord(5);
    SetWallet(10, 20, 30, 40);
    ScriptReply(180009, Json(c.reply));
    ServerApi::SetCommanderValue(c.commanderId, 2);
    Exchange();
    EXPECT_EQ(record->extraCount, c.kind);
    EXPECT_EQ(Wallet(), c.wallet);
  }
}

TEST_F(CommanderCallTest, AVariantPurchaseSettlesThePremiumRedrawsTheWindowAndAsksForTheVariantData) {
  AddRecord(5);
  UnitDetailWindow& window = *OpenWindow<UnitDetailWindow>();
  Exchange();  // what the opening asks for
  // The window gets a record object of its own, apart from the roster's, so the checks on
  // ownedVariants below are about what the window shows.
  window.SelectedRecord = ProgressRecordManager::CreateRecord(5);
  struct Case {
    const char* name;
    const char* reply;
    int32_t premium;
  };
  // The reply's premium is held against the 40 the wallet had when the call was made, not against
  // the 38 it holds when the reply arrives. So 25 differs and is written, while 40 agrees and
  // leaves the 38 alone. Comparing with the current amount would bring the spent 2 back.
  const Case cases[] = {
      {"the server's premium differs: it stands", R"({"premium":"25","status":"2"})", 25},
      {"the same premium: the wallet is left alone", R"({"premium":"40","status":"2"})", 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(1, 2, 3, 40);
    ScriptReply(180011, Json(c.reply));
    ScriptReply(180022, Json("{}"));
    // The server's list keeps growing through the loop, so the follow-up is counted from here and
    // not from zero.
    const size_t asked = server_->CommandsOf(180022).size();
    ServerApi::BuyCommanderVariant(5, 3);
    EXPECT_TRUE(Roster().purchasePending);
    EXPECT_EQ(Roster().purchaseResult, 0);
    // Spent on the client after the call: only a differing reply overwrites it.
    SetWallet(1, 2, 3, 38);
    Advance(0.5f);
    // Pumps only until the follow-up request stands last in the queue. At that point the
    // purchase's reply has been handled and the variant data has not been answered yet, so the
    // checks below see the effect of the purchase alone. The empty() test comes first because
    // back() needs an element.
    ASSERT_TRUE(PumpUntil([] { return !net().commands().empty() && net().commands().back()->command == 180022; }));
    EXPECT_EQ(Wallet()[3], c.premium);
    ASSERT_FALSE(window.SelectedRecord->ownedVariants.empty());
    EXPECT_EQ(window.SelectedRecord->ownedVariants.back(), 3) << "the shown commander owns the variant";
    EXPECT_EQ(Roster().purchaseResult, 2);
    Exchange();
    EXPECT_EQ(server_->CommandsOf(180022).size(), asked + 1) << "the variant data follows the purchase";
  }
  // Another commander's variant leaves the window's view.
  ScriptReply(180011, Json(R"({"premium":"38","status":"1"})"));
  ServerApi::BuyCommanderVariant(6, 9);
  Advance(0.5f);
  ASSERT_TRUE(PumpUntil([] { return !net().commands().empty() && net().commands().back()->command == 180022; }));
  // One 3 from each of the two cases above: a variant bought twice is appended twice. Commander
  // 6's variant 9 is missing because the window shows commander 5.
  EXPECT_EQ(window.SelectedRecord->ownedVariants, (std::vector<int32_t>{3, 3}));
}

TEST_F(CommanderCallTest, TheLossReportsSendTheRightValuesAndOnlyOutsideAChallenge) {
  // The entry is found by its first value, 4, and its third value, 13, is what the report sends.
  FeatureLobbyModel::Instance().commanderList.push_back({4, 7, 13, 0});
  ScriptReply(410009, Json(R"({"accepted":"0"})"));
  ScriptReply(180013, Json(R"({"result":"1"})"));
  ServerApi::ReportLobbyUnitLost(4);
  ServerApi::ReportLobbyUnitLost(99);
  ServerApi::ReportCommanderOutcome(12, 0);
  // The challenge flag is read when the call is made. Commander 12's report was queued before the
  // flag went up and still goes out; commander 13's is not queued at all.
  GameFlowController::Instance().OpponentForTesting().isChallenge = true;
  ServerApi::ReportCommanderOutcome(13, 1);
  Exchange();
  const auto& lost = server_->CommandsOf(410009);
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(JsonCodec::Serialize(lost[0].params), R"({"lobby_value2":"13"})");
  EXPECT_EQ(JsonCodec::Serialize(lost[1].params), R"({"lobby_value2":"0"})") << "no such lobby entry";
  ASSERT_EQ(server_->CommandsOf(180013).size(), 1u) << "nothing is reported in a challenge";
  EXPECT_EQ(Params(180013), R"({"commander_id":"12","commander_flag":false})");
}

// ---- progress ----

TEST_F(CommanderCallTest, RankUpPremiumActionAndWaitFinishSetTheirFlagsAndTheRepliesAnswerThem) {
  // Three different commands wait in one queue and are answered in one exchange. The flags checked
  // before it come from sending alone. Two of the replies carry a premium, 33 and then 21, so the
  // final 21 also shows that replies are applied in the order of the calls.
  ScriptReply(180010, Json(R"({"counter_points":"5","second_value":"7"})"));
  ScriptReply(180016, Json(R"({"commander_value":"11","premium":"33"})"));
  ScriptReply(180017, Json(R"({"premium":"21"})"));
  SetWallet(0, 0, 0, 50);
  ServerApi::ReportCommanderRankUp(5, 3);
  ServerApi::SendCommanderPremiumAction(5, 17);
  ServerApi::FinishCommanderWait(5, 12, false);
  EXPECT_TRUE(Roster().rankUpSent);
  EXPECT_FALSE(Roster().rankUpAnswered);
  EXPECT_TRUE(Roster().premiumActionSent);
  EXPECT_FALSE(Roster().premiumActionAnswered);
  EXPECT_FALSE(Roster().skipWaiting) << "the hub's finish does not wait";
  Exchange();
  EXPECT_TRUE(Roster().rankUpAnswered);
  // Taken from second_value; the counter_points of 5 in the same reply is not what ends up here.
  EXPECT_EQ(Roster().rankUpReplyValue, 7);
  EXPECT_TRUE(Roster().premiumActionAnswered);
  EXPECT_EQ(Roster().premiumActionReplyValue, 11);
  EXPECT_TRUE(Roster().skipAnswered);
  EXPECT_FALSE(Roster().skipWaiting);
  EXPECT_EQ(Wallet()[3], 21) << "the finish's reply came last";

  // With true as the last argument the call marks itself as waiting and also clears the
  // skipAnswered left over from the finish above. Without that, a caller polling the flag would
  // take the old answer for the new one. No exchange follows, so this is the state at sending.
  ServerApi::FinishCommanderWait(5, 12, true);
  EXPECT_TRUE(Roster().skipWaiting);
  EXPECT_FALSE(Roster().skipAnswered);
}

// The cases share one record and build on each other: the rank goes from 2 to 2, then to 4, and
// the reply for the unknown commander 66 has to leave that 4 as it is.
TEST_F(CommanderCallTest, TheRankReplyCorrectsADifferingRankAndPassesOverAnUnknownCommander) {
  auto record = AddRecord(5);
  record->rank = 2;
  struct Case {
    int32_t commanderId;
    const char* reply;
    int32_t rank;
  };
  const Case cases[] = {{5, R"({"value":"2"})", 2}, {5, R"({"value":"4"})", 4}, {66, R"({"value":"1"})", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    ScriptReply(180014, Json(c.reply));
    ServerApi::RequestCommanderRank(c.commanderId);
    Exchange();
    EXPECT_EQ(record->rank, c.rank);
  }
}

TEST_F(CommanderCallTest, ASkillUpgradeTakesThePaymentButtonsInputUntilItsReplySetsPremiumAndPoints) {
  UnitDetailWindow& window = *OpenWindow<UnitDetailWindow>();
  engine::GameObject* holder = engine::GameObject::Create("PayButtons");
  // The window was opened without payment buttons, so the test attaches its own, all on one holder
  // object that it destroys at the end.
  for (engine::Ref<Button2D>& button : window.skillPaymentButtons) button = holder->AddComponent<Button2D>();
  const auto enabled = [&window] {
    return window.skillPaymentButtons[0]->IsEnabled() && window.skillPaymentButtons[1]->IsEnabled();
  };
  // Not simply the opposite of enabled(): both helpers ask for both buttons, so a state with one
  // on and one off fails either check.
  const auto disabled = [&window] {
    return !window.skillPaymentButtons[0]->IsEnabled() && !window.skillPaymentButtons[1]->IsEnabled();
  };
  SetWallet(0, 0, 0, 50);
  ScriptReply(180018, Json(R"({"premium":"44","capped_points":"120"})"));
  ServerApi::UpgradeCommanderSkill(5, 2, 2);
  EXPECT_TRUE(disabled());
  Exchange();
  EXPECT_TRUE(enabled());
  EXPECT_EQ(Wallet()[3], 44);
  EXPECT_EQ(PlayerData::GetCappedPoints(), 120);
  // What the reply leaves out stays the player's.
  ScriptReply(180018, Json(R"({"capped_points":"90"})"));
  ServerApi::UpgradeCommanderSkill(5, 2, 2);
  Exchange();
  EXPECT_EQ(Wallet()[3], 44);
  EXPECT_EQ(PlayerData::GetCappedPoints(), 90);
  engine::Object::Destroy(holder);
}

// The record goes up by one level on the client's own count, from 2 to 3, even where the reply
// says 4. Resource 3 and premium follow the reply, also for a commander the roster does not hold,
// while resources 1 and 2 are left out of it.
TEST_F(CommanderCallTest, ALevelUpRaisesTheRecordAndSettlesResourceThreeAndPremium) {
  WriteCommanderTables();
  struct Case {
    const char* name;
    int32_t commanderId;
    const char* reply;
    int32_t level;
    WalletAmounts wallet;
  };
  const Case cases[] = {
      {"all agree: the wallet stays", 5, R"({"res3":"30","premium":"40","second_value":"3"})", 3, {10, 20, 30, 40}},
      {"another level: the record keeps its own, the wallet takes the server's", 5,
       R"({"res3":"30","premium":"40","second_value":"4"})", 3, {10, 20, 30, 40}},
      {"other amounts", 5, R"({"res3":"35","premium":"12","second_value":"3"})", 3, {10, 20, 35, 12}},
      {"an unknown commander: the wallet is still settled", 66, R"({"res3":"31","premium":"41","second_value":"3"})",
       2, {10, 20, 31, 41}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = AddRecord(5);
    // 150 lies between the 100 of level 2 and the 300 of level 3 in the tables written above, so
    // each case starts at level 2.
    record->SetExperience(150);
    ASSERT_EQ(record->level, 2);
    // A marker to see whether the reply lets go of the held object: it must be gone when commander
    // 5 levelled up and still be there when the reply was for commander 66.
    record->HeldObject = std::make_shared<int>(1);
    UnitDetailWindow& window = *OpenWindow<UnitDetailWindow>();
    window.SelectedRecord = ProgressRecordManager::CreateRecord(5);
    SetWallet(10, 20, 30, 40);
    ScriptReply(180019, Json(c.reply));
    ServerApi::LevelUpCommander(c.commanderId, 2);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(record->level, c.level);
    EXPECT_EQ(record->HeldObject == nullptr, c.commanderId == 5);
    EXPECT_EQ(Wallet(), c.wallet);
    // Compares pointers, not contents. The window started with a separate record and must end up
    // with the roster's own, in the unknown commander's case too.
    EXPECT_EQ(window.SelectedRecord, record) << "the window took the record again";
  }
}

// ---- confirmations ----

TEST_F(CommanderCallTest, OneConfirmationRequestAtATimeAndItsReplyRefreshesTheScreensWhenAsked) {
  // While a request is pending a second call is ignored, its refresh argument included: the false
  // does not cancel the true of the first call, so the list is still redrawn when the reply comes.
  RotatingShopWindow& window = *OpenWindow<RotatingShopWindow>();
  ScriptReply(431001, Json("{}"));
  ServerApi::RequestEntryBoardOnce(true);
  ServerApi::RequestEntryBoardOnce(false);
  EXPECT_TRUE(ServerApi::CommanderCalls().confirmationsPending);
  // Added after the call and before its reply, so the list can show this offer only if the reply
  // redraws it from the model.
  Confirmations().Offers[4] = MakeOffer(0, 0, 0, 4);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(431001).size(), 1u) << "the second call sent nothing";
  EXPECT_FALSE(ServerApi::CommanderCalls().confirmationsPending);
  EXPECT_EQ(window.offerList->GetItemCount(), 1);
  Confirmations().Offers[5] = MakeOffer(0, 0, 0, 5);
  // Without the refresh wish the window is left as it is.
  ServerApi::RequestEntryBoardOnce(false);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(431001).size(), 2u);
  // The model now holds two offers while the list still shows one, which tells a skipped redraw
  // from one that happened.
  EXPECT_EQ(window.offerList->GetItemCount(), 1);
}

// The expected number of requests includes the one the loop sends itself, so 1 means that the
// refresh after the reply added none. For the case with time left, 100 seconds stamped 10 seconds
// ago leave 90.
TEST_F(CommanderCallTest, TheTimedListsTimerAsksAgainOnlyForACountdownThatRanOut) {
  // The timed store counts the shop list's refresh period.
  TimedListWindow& timed = *OpenWindow<TimedListWindow>();
  ScriptReply(431001, Json("{}"));
  struct Case {
    const char* name;
    int32_t seconds;
    float stampAgo;
    size_t requests;
  };  // each reply leaves the countdown as it is
  const Case cases[] = {
      {"no countdown received yet: the reply starts no second request", 0, 0.0f, 1},
      {"none sent", ConfirmationRequestModel::kNoCountdown, 0.0f, 1},
      {"time left", 100, 10.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Confirmations().offerCSeconds = c.seconds;
    Confirmations().offerCStamp = engine::Time::realtimeSinceStartup() - c.stampAgo;
    const size_t before = server_->CommandsOf(431001).size();
    ServerApi::RequestEntryBoardOnce(true);
    Exchange();
    EXPECT_EQ(server_->CommandsOf(431001).size() - before, c.requests);
    EXPECT_TRUE(net().commands().empty());
    EXPECT_FALSE(ServerApi::CommanderCalls().confirmationsPending);
  }
  // A countdown that ran out asks again, with the screens to be refreshed.
  Confirmations().offerCSeconds = 5;
  // 5 seconds stamped 10 seconds ago ended 5 seconds ago. The queue was empty after the last case,
  // so the command found below can only come from this update.
  Confirmations().offerCStamp = engine::Time::realtimeSinceStartup() - 10.0f;
  timed.UpdateEntryCountdown();
  ASSERT_FALSE(net().commands().empty());
  EXPECT_EQ(net().commands().back()->command, 431001);
  EXPECT_TRUE(ServerApi::CommanderCalls().confirmationsPending);
}

TEST_F(CommanderCallTest, AFailedOrResetConfirmationRequestHoldsBackNoLaterOne) {
  ServerApi::RequestEntryBoardOnce(false);
  Drop();
  EXPECT_FALSE(ServerApi::CommanderCalls().confirmationsPending);
  EXPECT_FALSE(WaitShown());

  ScriptReply(431001, Json("{}"));
  // Counted after the drop, so whatever the server noted of the failed attempt stays out of the
  // sum.
  const size_t sent = server_->CommandsOf(431001).size();
  ServerApi::RequestEntryBoardOnce(false);
  EXPECT_TRUE(ServerApi::CommanderCalls().confirmationsPending);
  // Resetting the model lifts the pending mark but does not take the queued request back. The next
  // call therefore adds another, and both reach the server, hence the 2 below.
  Confirmations().Reset();
  EXPECT_FALSE(ServerApi::CommanderCalls().confirmationsPending);
  ServerApi::RequestEntryBoardOnce(false);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(431001).size(), sent + 2);
}

// The price is fixed when the call is made: 100 less 25 leaves 75, although resetPrice is already
// 60 when the reply arrives. Reading it at the reply would leave 40.
TEST_F(CommanderCallTest, ThePaymentTakesThePriceKeptAtSendingOffThePremium) {
  RotatingShopWindow& window = *OpenWindow<RotatingShopWindow>();
  Confirmations().Offers[3] = MakeOffer(0, 0, 0, 3);
  Confirmations().resetPrice = 25;
  SetWallet(1, 2, 3, 100);
  ScriptReply(431002, Json("{}"));
  ServerApi::PayConfirmationPrice();
  EXPECT_TRUE(WaitShown());
  Confirmations().resetPrice = 60;
  Exchange();
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(Wallet(), (WalletAmounts{1, 2, 3, 75}));
  EXPECT_EQ(window.offerList->GetItemCount(), 1);

  // A dropped payment leaves the wallet and no wait indicator.
  ServerApi::PayConfirmationPrice();
  Drop();
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(Wallet()[3], 75);
}

TEST_F(CommanderCallTest, TheWindowActionsShowTheirResultsByKindAndFreeTheModel) {
  RotatingShopWindow& window = *OpenWindow<RotatingShopWindow>();
  PlayerData::SetKind22Amount(50);
  // Holds the same four numbers as the first case's reply: item 31, amount 2, slot 6 and kind 102.
  Confirmations().recentResults = {"31_2_6_102"};
  Confirmations().Featured = MakeOffer(8, 5, 9, -1);
  Confirmations().Offers[7] = MakeOffer(9, 5, 4, 7);
  // Draws the list from the offer just added; the last case takes its row with GetItem(0), so the
  // row has to exist by then.
  window.RefreshAfterReply();
  // A purchase's result asks for the player data again.
  ScriptReply(130001, JsonData(JsonObject{{"res1", "0"}, {"res2", "0"}, {"res3", "0"}, {"premium", "0"}}));
  struct Case {
    const char* name;
    std::function<void()> send;
    int32_t command;
    const char* reply;
    std::function<void()> check;
  };
  // The cases run in order on one model and one balance, so moving one changes the numbers of the
  // next. From 50, the featured offer's 9 leaves 41, and the entry's price of 4 then leaves 37.
  // The refused cases in between must take nothing, or these sums no longer come out.
  const Case cases[] = {
      {"kind 1: the count and the record", [] { ServerApi::RunConfirmationAction(1); }, 431004,
       R"({"result":0,"building_id":6,"item_id":31,"item_amount":2,"item_kind":102})",
       [&] {
         EXPECT_EQ(window.spinTarget, 1) << "the wheel entry of slot 6";
         EXPECT_EQ(window.prize.Id, 31);
         EXPECT_EQ(Sounds().back(), RotatingShopWindow::kFirstResultSound);
         // Puts the balance back to 50, so that the sums of the later cases do not depend on what
         // this result did to it.
         PlayerData::SetKind22Amount(50);
       }},
      {"kind 2 with flag 0: nothing but the model", [] { ServerApi::RunConfirmationAction(2); }, 431004,
       R"({"result":0,"item_amount":9})", [&] { EXPECT_EQ(Confirmations().Featured.Sold, 0); }},
      {"kind 2 with flag 1: the record is done and paid", [] { ServerApi::RunConfirmationAction(2); }, 431004,
       R"({"result":1,"item_amount":9})",
       [&] {
         EXPECT_EQ(Confirmations().Featured.Sold, 1);
         EXPECT_EQ(PlayerData::GetKind22Amount(), 41);
       }},
      {"an entry action refused", [] { ServerApi::RunConfirmationEntryAction(7, 9); }, 431003, R"({"result":0})",
       [&] { EXPECT_EQ(Confirmations().Offers[7].Sold, 0); }},
      {"an entry action done", [&] {
         // Only this case gives the window a chosen offer and row before it calls; the refused one
         // runs without a choice.
         window.selectedOffer = Confirmations().Offers[7];
         window.selectedRow = window.offerList->GetItem(0);
         ServerApi::RunConfirmationEntryAction(7, 9);
       },
       431003, R"({"result":1})", [&] {
         EXPECT_EQ(Confirmations().Offers[7].Sold, 1);
         EXPECT_EQ(PlayerData::GetKind22Amount(), 37);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptReply(c.command, Json(c.reply));
    c.send();
    EXPECT_TRUE(Confirmations().Pending);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(Confirmations().Pending);
    EXPECT_FALSE(WaitShown());
    c.check();
  }
  // Pending is raised at sending, so a failure has to lower it as well as a reply does; otherwise
  // the window would stay locked after a lost command.
  ServerApi::RunConfirmationAction(1);
  Drop();
  EXPECT_FALSE(Confirmations().Pending) << "a dropped action frees the window";
  EXPECT_FALSE(WaitShown());
}

// ---- counters and items ----

TEST_F(CommanderCallTest, CounterARaisedChargesThePriceOnlyWithTheWindowOpen) {
  // The amount in this reply is the price to take off, not the new balance as in most calls above:
  // 30 off 100 leaves 70. A reply without a result counts as accepted, while result -1 leaves even
  // the counter at 1, whatever record_value says.
  struct Case {
    const char* name;
    bool windowOpen;
    int32_t kind;
    const char* reply;
    int32_t counter;
    WalletAmounts wallet;
  };
  const Case cases[] = {
      {"window closed: the counter, no charge", false, 1, R"({"res3":30,"record_value":4})", 4, {100, 100, 100, 100}},
      {"kind 1 takes resource 3", true, 1, R"({"res3":30,"record_value":4})", 4, {100, 100, 70, 100}},
      {"kind 2 spends premium", true, 2, R"({"premium":30,"record_value":5})", 5, {100, 100, 100, 70}},
      {"refused: nothing", true, 1, R"({"result":-1,"res3":30,"record_value":8})", 1, {100, 100, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = AddRecord(5);
    record->SetCounterA(1);
    // Removes the window an earlier case opened, so that windowOpen alone decides whether there is
    // one. The registration goes with it and has to be made again.
    WindowManager::ResetForTesting();
    Register<UnitDetailWindow>(9101);
    UnitDetailWindow* window = nullptr;
    if (c.windowOpen) {
      window = OpenWindow<UnitDetailWindow>();
      // A record separate from the roster's, so the two counter checks below show that the reply
      // reached both.
      window->SelectedRecord = ProgressRecordManager::CreateRecord(5);
      window->SelectedRecord->SetCounterA(1);
    }
    SetWallet(100, 100, 100, 100);
    ScriptReply(180023, Json(c.reply));
    ServerApi::RaiseCommanderCounterA(5, c.kind);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(record->GetCounterA(), c.counter);
    EXPECT_EQ(Wallet(), c.wallet);
    if (window != nullptr) {
      EXPECT_EQ(window->SelectedRecord->GetCounterA(), c.counter);
    }
  }
}

TEST_F(CommanderCallTest, CounterBRaisedTakesTheKeptPriceAndTheWindowPlaysIt) {
  auto record = AddRecord(5);
  record->SetCounterB(2);
  UnitDetailWindow& window = *OpenWindow<UnitDetailWindow>();
  window.SelectedRecord = ProgressRecordManager::CreateRecord(5);
  window.SelectedRecord->SetCounterB(2);
  PlayerData::SetKind23Amount(100);
  // The reply brings no amounts. The new counter, 2 plus 1, and the balance, 100 less 30, are
  // worked out on the client from the price passed to the call; with result 0 both stay as they
  // are.
  ScriptReply(180024, Json(R"({"result":1})"));
  ServerApi::RaiseCommanderCounterB(5, 30);
  Exchange();
  EXPECT_EQ(record->GetCounterB(), 3);
  EXPECT_EQ(window.SelectedRecord->GetCounterB(), 3);
  EXPECT_EQ(PlayerData::GetKind23Amount(), 70);
  EXPECT_EQ(Sounds().back(), UnitDetailWindow::kRankUpSound);

  ScriptReply(180024, Json(R"({"result":0})"));
  ServerApi::RaiseCommanderCounterB(5, 30);
  Exchange();
  EXPECT_EQ(record->GetCounterB(), 3);
  EXPECT_EQ(PlayerData::GetKind23Amount(), 70);
}

TEST_F(CommanderCallTest, TheCounterReadAndTheItemUseReachTheRecordAndTheWindow) {
  auto record = AddRecord(5);
  UnitDetailWindow& window = *OpenWindow<UnitDetailWindow>();
  // Set to a value other than -1, so that the -1 below is known to come from the reply.
  window.TrainingPanelMode = 1;
  ScriptReply(180025, Json(R"({"record_value":12})"));
  ServerApi::RequestCommanderCounterA(5);
  Exchange();
  EXPECT_EQ(record->GetCounterA(), 12);
  EXPECT_EQ(window.TrainingPanelMode, -1);

  OwnedItem first;
  first.itemId = 8;
  OwnedItem second;
  second.itemId = 9;
  ItemCollectionModel::Instance().ownedItems = std::vector<OwnedItem>{first, second};
  // Unlike the charges above, kind22_amount is the balance itself: 17 is stored as it comes. The
  // item to remove is known from the call, since the reply does not name it.
  ScriptReply(200007, Json(R"({"result":1,"kind22_amount":17})"));
  ServerApi::UseItem(8);
  Exchange();
  Step(0.0f);
  // The list is optional and may be empty, so both are asserted before front() is read; reading it
  // from a missing or empty list would be undefined behaviour.
  ASSERT_TRUE(ItemCollectionModel::Instance().ownedItems.has_value());
  ASSERT_EQ(ItemCollectionModel::Instance().ownedItems->size(), 1u);
  EXPECT_EQ(ItemCollectionModel::Instance().ownedItems->front().itemId, 9);
  EXPECT_EQ(PlayerData::GetKind22Amount(), 17);
}

}  // namespace
}  // namespace game
