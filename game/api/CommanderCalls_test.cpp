// The commander roster, loss report, progress, counter and item calls and
// the confirmation request calls against the fake game server through the
// real transport: what their replies leave in the roster, the wallet and the
// confirmation model, what they hand their screens' steps, their wallet
// checks, the wait indicator, and what a dropped command leaves behind.
// What the commander window and the shops do with their steps is tested
// beside them (UnitDetailWindowCallTest, RotatingShopWindowCallTest,
// TimedListWindowCallTest).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ScreenStepRecorder_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCommander.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/core/EnumCode.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/PlayerData.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/messages/commanders/CommanderActionStatusRequest.h"
#include "game/net/messages/commanders/CommanderRecordCostRequest.h"
#include "game/net/messages/commanders/CommanderRecordPaymentRequest.h"
#include "game/net/messages/confirmation/ConfirmationKindRequest.h"
#include "game/net/messages/items/ItemExchangeRequest.h"

namespace game {
namespace {

// Runs the commander, confirmation and item calls against the fake server and checks the roster,
// wallet and models they write to. A test seeds records and wallet, scripts a reply under its
// command number, makes the call, and ends it with Exchange for an answer or Drop for a failure.
// The screen recorder stands in for the windows: it notes the steps registered with Record, and
// Take returns and empties the list. The models outlive a test, so the fixture resets them before
// and after. Small builders supply offers, replies and table rows.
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

JsonData Json(const char* text) { return JsonCodec::Deserialize(text); }

// A table row of `columns` zero cells but the given ones.
std::vector<std::string> Row(size_t columns, const std::vector<std::pair<size_t, std::string>>& given) {
  std::vector<std::string> row(columns, "0");
  // at() throws for a column beyond the row's width, so a wrong index fails the test instead of
  // writing outside the row.
  for (const auto& [column, text] : given) row.at(column) = text;
  return row;
}

class CommanderCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetModels();
  }
  void TearDown() override {
    ResetModels();
    ApiTest::TearDown();
  }
  // Called on both ends of a test, since a pending flag or record left in these singletons would
  // change the next one. Resetting the confirmation model also clears the pending mark that
  // ServerApi keeps for the entry board.
  static void ResetModels() {
    ProgressRecordManager::Instance().Reset();
    ConfirmationRequestModel::Instance().Reset();
    ItemCollectionModel::Instance().Reset();
    FeatureLobbyModel::Instance().Reset();
  }
  static ProgressRecordManager& Roster() { return ProgressRecordManager::Instance(); }
  static ConfirmationRequestModel& Confirmations() { return ConfirmationRequestModel::Instance(); }
  static ProgressRecordManager::RecordPtr AddRecord(int32_t commanderId) {
    auto record = ProgressRecordManager::CreateRecord(commanderId);
    // Replaces an earlier record of the same commander, so a loop that calls AddRecord starts each
    // round with fresh values. A pointer from the round before then no longer belongs to the
    // roster.
    Roster().records.insert_or_assign(commanderId, record);
    return record;
  }
  // Commander 5 with levels 1 to 4 at experience 0, 100, 300 and 600.
  void WriteCommanderTables() {
    // Column 0 holds the level and column 7 the experience it starts at.
    auto level = [](int32_t n, int32_t experience) {
      return Row(9, {{0, std::to_string(n)}, {7, std::to_string(experience)}});
    };
    // The commander's row names its level table in column 29, so that text and the name the second
    // table is packed under must stay the same.
    WriteDataTables(
        {TablePacker::Pack(std::string(ResourceNames::kCommanderTable),
                           {Row(44, {{0, "5"}, {29, "levels_c5"}})}),
         TablePacker::Pack("levels_c5", {level(1, 0), level(2, 100), level(3, 300), level(4, 600)}),
         TablePacker::Pack(std::string(ResourceNames::kCommanderRankTable), {Row(5, {{0, "1"}, {3, "4"}})})});
  }
  // Sends what is queued; the transport gives up on the injected fault.
  void Drop() {
    // The fault has to be in place before time advances, because advancing is what lets the queued
    // commands go out.
    server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
    Advance(0.5f);
    ASSERT_TRUE(RunUntilErrorBox());
    // Clears the transport after the error box so that the test can go on with new calls.
    net().Reset();
  }

  // What the calls hand their screens.
  testing::ScreenStepRecorder screens_;
  using StepList = std::vector<std::string>;
};

// ---- the roster and loss reports ----

TEST_F(CommanderCallTest, TheValueCallChecksTheWalletWithResourceThreeAgainstZero) {
  struct Case {
    const char* name;
    int32_t commanderId;
    const char* reply;
    WalletAmounts wallet;
    int32_t kind;
  };
  // The wallet's resource 3 enters the comparison as 0, not as its real 30. Reply 10, 20, 0, 40
  // therefore counts as equal and the 30 stays. Once any amount differs, all four are written: in
  // the last case resource 1 is 12, so resource 3 really becomes 0.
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
    // A fresh record each round, so the 0 expected in the last case shows that the reply for
    // commander 77 did not touch commander 5.
    auto record = AddRecord(5);
    SetWallet(10, 20, 30, 40);
    ScriptReply(180009, Json(c.reply));
    ServerApi::SetCommanderValue(c.commanderId, 2);
    Exchange();
    EXPECT_EQ(record->extraCount, c.kind);
    EXPECT_EQ(Wallet(), c.wallet);
  }
}

// The shown commander owning the variant is the window's step
// (UnitDetailWindowCallTest.AVariantBoughtForTheShownCommanderIsOwnedThere).
TEST_F(CommanderCallTest, AVariantPurchaseSettlesThePremiumHandsTheScreensTheVariantAndAsksForTheVariantData) {
  AddRecord(5);
  screens_.Record("BuyCommanderVariant", [](ServerRequest& message) {
    // The cast is unchecked, so the type named here must be the request that BuyCommanderVariant
    // really sends. The same holds for the other recorder functions below.
    const auto& bought = static_cast<CommanderActionStatusRequest&>(message);
    return std::to_string(bought.commanderId) + "/" + std::to_string(bought.second);
  });
  struct Case {
    const char* name;
    const char* reply;
    int32_t premium;
  };
  // The reply is compared with the premium held at the call, 40, not with the 38 left when it
  // arrives. A reply of 25 differs and is written. A reply of 40 is equal, so 38 stays, whereas a
  // comparison on arrival would have put 40 back.
  const Case cases[] = {
      {"the server's premium differs: it stands", R"({"premium":"25","status":"2"})", 25},
      {"the same premium: the wallet is left alone", R"({"premium":"40","status":"2"})", 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(1, 2, 3, 40);
    ScriptReply(180011, Json(c.reply));
    // The purchase reply triggers this second command, which needs an answer of its own for
    // Exchange to finish.
    ScriptReply(180022, Json("{}"));
    const size_t asked = server_->CommandsOf(180022).size();
    ServerApi::BuyCommanderVariant(5, 3);
    // The call itself marks the purchase as pending and clears the result, so the result of the
    // round before cannot be taken for the new one.
    EXPECT_TRUE(Roster().purchasePending);
    EXPECT_EQ(Roster().purchaseResult, 0);
    // Spent on the client after the call: only a differing reply overwrites it.
    SetWallet(1, 2, 3, 38);
    Advance(0.5f);
    // Stops when the variant data request is queued last. At that point the purchase reply has
    // been handled, but its follow-up has not been answered.
    ASSERT_TRUE(PumpUntil([] { return !net().commands().empty() && net().commands().back()->command == 180022; }));
    EXPECT_EQ(Wallet()[3], c.premium);
    EXPECT_EQ(screens_.Take(), StepList{"5/3"}) << "the screens are handed the commander and its variant";
    EXPECT_EQ(Roster().purchaseResult, 2);
    Exchange();
    EXPECT_EQ(server_->CommandsOf(180022).size(), asked + 1) << "the variant data follows the purchase";
  }
  // Another commander's variant is handed on as well.
  ScriptReply(180011, Json(R"({"premium":"38","status":"1"})"));
  // The roster holds no record for commander 6, and the step is still run.
  ServerApi::BuyCommanderVariant(6, 9);
  Advance(0.5f);
  ASSERT_TRUE(PumpUntil([] { return !net().commands().empty() && net().commands().back()->command == 180022; }));
  EXPECT_EQ(screens_.Take(), StepList{"6/9"});
}

TEST_F(CommanderCallTest, TheLossReportsSendTheRightValuesAndOnlyOutsideAChallenge) {
  // The loss report looks the unit up by its first number, 4, and sends the third, 13. For 99
  // there is no entry and 0 is sent.
  FeatureLobbyModel::Instance().commanderList.push_back({4, 7, 13, 0});
  ScriptReply(410009, Json(R"({"accepted":"0"})"));
  ScriptReply(180013, Json(R"({"result":"1"})"));
  ServerApi::ReportLobbyUnitLost(4);
  ServerApi::ReportLobbyUnitLost(99);
  ServerApi::ReportCommanderOutcome(12, 0);
  // Set while the report for commander 12 is still queued. That one is sent all the same and only
  // the later call is held back, so the challenge is checked when the call is made and not at
  // sending.
  GameFlowController::Instance().OpponentForTesting().isChallenge = true;
  ServerApi::ReportCommanderOutcome(13, 1);
  Exchange();
  const auto& lost = server_->CommandsOf(410009);
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(JsonCodec::Serialize(lost[0].params), R"({"lobby_value2":"13"})");
  EXPECT_EQ(JsonCodec::Serialize(lost[1].params), R"({"lobby_value2":"0"})") << "no such lobby entry";
  ASSERT_EQ(server_->CommandsOf(180013).size(), 1u) << "nothing is reported in a challenge";
  // The outcome passed as the number 0 goes out as the boolean false.
  EXPECT_EQ(Params(180013), R"({"commander_id":"12","commander_flag":false})");
}

// ---- progress ----

TEST_F(CommanderCallTest, RankUpPremiumActionAndWaitFinishSetTheirFlagsAndTheRepliesAnswerThem) {
  ScriptReply(180010, Json(R"({"counter_points":"5","second_value":"7"})"));
  ScriptReply(180016, Json(R"({"commander_value":"11","premium":"33"})"));
  ScriptReply(180017, Json(R"({"premium":"21"})"));
  // Two of the three replies carry a premium. They are handled in the order of the calls, so 50
  // becomes 33 and then 21.
  SetWallet(0, 0, 0, 50);
  ServerApi::ReportCommanderRankUp(5, 3);
  ServerApi::SendCommanderPremiumAction(5, 17);
  ServerApi::FinishCommanderWait(5, 12, false);
  // Checked before Exchange: the calls set the sent flags themselves, and only the replies set the
  // answered ones.
  EXPECT_TRUE(Roster().rankUpSent);
  EXPECT_FALSE(Roster().rankUpAnswered);
  EXPECT_TRUE(Roster().premiumActionSent);
  EXPECT_FALSE(Roster().premiumActionAnswered);
  EXPECT_FALSE(Roster().skipWaiting) << "the hub's finish does not wait";
  Exchange();
  EXPECT_TRUE(Roster().rankUpAnswered);
  EXPECT_EQ(Roster().rankUpReplyValue, 7);
  EXPECT_TRUE(Roster().premiumActionAnswered);
  EXPECT_EQ(Roster().premiumActionReplyValue, 11);
  EXPECT_TRUE(Roster().skipAnswered);
  EXPECT_FALSE(Roster().skipWaiting);
  EXPECT_EQ(Wallet()[3], 21) << "the finish's reply came last";

  // The earlier finish left skipAnswered true, so the new call must clear it, or a waiting screen
  // would take the old answer for its own. This call is left unanswered, since only the effect of
  // sending matters here.
  ServerApi::FinishCommanderWait(5, 12, true);
  EXPECT_TRUE(Roster().skipWaiting);
  EXPECT_FALSE(Roster().skipAnswered);
}

TEST_F(CommanderCallTest, TheRankReplyCorrectsADifferingRankAndPassesOverAnUnknownCommander) {
  auto record = AddRecord(5);
  record->rank = 2;
  struct Case {
    int32_t commanderId;
    const char* reply;
    int32_t rank;
  };
  // The cases build on one record and depend on their order: 2 stays 2, then becomes 4, and the
  // reply for the unknown commander 66 leaves that 4 in place.
  const Case cases[] = {{5, R"({"value":"2"})", 2}, {5, R"({"value":"4"})", 4}, {66, R"({"value":"1"})", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    ScriptReply(180014, Json(c.reply));
    ServerApi::RequestCommanderRank(c.commanderId);
    Exchange();
    EXPECT_EQ(record->rank, c.rank);
  }
}

// The window takes its payment buttons' input at the send and gives it back
// at the reply (UnitDetailWindowCallTest.ASkillUpgradeTakesThePaymentButtonsInputUntilItsReply).
TEST_F(CommanderCallTest, ASkillUpgradeHandsTheScreensItsSendAndItsReplyThatSetsPremiumAndPoints) {
  screens_.Record("UpgradeCommanderSkill.Sent");
  screens_.Record("UpgradeCommanderSkill");
  SetWallet(0, 0, 0, 50);
  ScriptReply(180018, Json(R"({"premium":"44","capped_points":"120"})"));
  ServerApi::UpgradeCommanderSkill(5, 2, 2);
  // Taken before Exchange, so the first step is shown to run at the send. The second Take then
  // holds the reply's step alone.
  EXPECT_EQ(screens_.Take(), StepList{"UpgradeCommanderSkill.Sent"});
  Exchange();
  EXPECT_EQ(screens_.Take(), StepList{"UpgradeCommanderSkill"});
  EXPECT_EQ(Wallet()[3], 44);
  EXPECT_EQ(PlayerData::GetCappedPoints(), 120);
  // What the reply leaves out stays the player's.
  ScriptReply(180018, Json(R"({"capped_points":"90"})"));
  ServerApi::UpgradeCommanderSkill(5, 2, 2);
  Exchange();
  EXPECT_EQ(Wallet()[3], 44);
  // The points go down from 120 to 90: the reply's number replaces the old one and is neither
  // added nor kept as a maximum.
  EXPECT_EQ(PlayerData::GetCappedPoints(), 90);
}

TEST_F(CommanderCallTest, ALevelUpRaisesTheRecordAndSettlesResourceThreeAndPremium) {
  // Must come before SetExperience, which works out the level from these tables.
  WriteCommanderTables();
  // The window's step takes the record again
  // (UnitDetailWindowCallTest.ALevelUpGivesTheWindowTheRaisedRecord).
  screens_.Record("LevelUpCommander");
  struct Case {
    const char* name;
    int32_t commanderId;
    const char* reply;
    int32_t level;
    WalletAmounts wallet;
  };
  // The client raises level 2 to 3 by itself. A reply of 4 does not change that, so the record
  // stays at 3. Resources 1 and 2 are not in the replies and keep 10 and 20. For the unknown
  // commander 66 the record stays at 2, yet resource 3 and premium still take the server's 31 and
  // 41.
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
    // 150 lies between the 100 of level 2 and the 300 of level 3, so the record starts at level 2.
    // The check that follows stops the test if the tables were not read that way.
    record->SetExperience(150);
    ASSERT_EQ(record->level, 2);
    // Any non-null object will do: the level-up has to let go of it, and a call for another
    // commander must leave it alone.
    record->HeldObject = std::make_shared<int>(1);
    SetWallet(10, 20, 30, 40);
    ScriptReply(180019, Json(c.reply));
    ServerApi::LevelUpCommander(c.commanderId, 2);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(record->level, c.level);
    EXPECT_EQ(record->HeldObject == nullptr, c.commanderId == 5);
    EXPECT_EQ(Wallet(), c.wallet);
    EXPECT_EQ(screens_.Take(), StepList{"LevelUpCommander"}) << "the window takes the record again";
  }
}

// ---- confirmations ----

// The open shop redraws in its step
// (RotatingShopWindowCallTest.TheBoardsStateAskedForTheScreensRedrawsTheOpenShop).
TEST_F(CommanderCallTest, OneConfirmationRequestAtATimeAndItsReplyRunsTheScreensStepsWhenAsked) {
  screens_.Record("RequestEntryBoardOnce");
  ScriptReply(431001, Json("{}"));
  ServerApi::RequestEntryBoardOnce(true);
  // Swallowed because the first request is still pending. Its false does not cancel the first
  // call's wish either, and the screens' step still runs once.
  ServerApi::RequestEntryBoardOnce(false);
  EXPECT_TRUE(ServerApi::CommanderCalls().confirmationsPending);
  Confirmations().Offers[4] = MakeOffer(0, 0, 0, 4);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(431001).size(), 1u) << "the second call sent nothing";
  EXPECT_FALSE(ServerApi::CommanderCalls().confirmationsPending);
  EXPECT_EQ(screens_.Take(), StepList{"RequestEntryBoardOnce"});
  Confirmations().Offers[5] = MakeOffer(0, 0, 0, 5);
  // Without the refresh wish the screens are left as they are.
  ServerApi::RequestEntryBoardOnce(false);
  Exchange();
  // A scripted reply stays in place, so the second request is answered without scripting it again.
  EXPECT_EQ(server_->CommandsOf(431001).size(), 2u);
  EXPECT_TRUE(screens_.Take().empty());
}

// What the timed store's countdown asks then is its own
// (TimedListWindowCallTest.TheTimedListsTimerAsksAgainOnlyForACountdownThatRanOut).
TEST_F(CommanderCallTest, TheBoardsStateAskedForTheScreensReachesTheirStepOnceWhateverTheCountdown) {
  screens_.Record("RequestEntryBoardOnce");
  ScriptReply(431001, Json("{}"));
  struct Case {
    const char* name;
    int32_t seconds;
    float stampAgo;
    size_t requests;
  };  // each reply leaves the countdown as it is
  // The three countdown states must give the same result: one request and one step. In the last
  // one 100 seconds stamped 10 seconds ago leave 90 to run.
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
    // An empty queue shows that the reply did not set off another request that would merely not
    // have been sent yet.
    EXPECT_TRUE(net().commands().empty());
    EXPECT_FALSE(ServerApi::CommanderCalls().confirmationsPending);
    EXPECT_EQ(screens_.Take(), StepList{"RequestEntryBoardOnce"});
  }
}

TEST_F(CommanderCallTest, AFailedOrResetConfirmationRequestHoldsBackNoLaterOne) {
  ServerApi::RequestEntryBoardOnce(false);
  // No reply has come, so it is the drop itself that must clear the pending mark. Otherwise no
  // later call would ever be sent.
  Drop();
  EXPECT_FALSE(ServerApi::CommanderCalls().confirmationsPending);
  EXPECT_FALSE(WaitShown());

  ScriptReply(431001, Json("{}"));
  // Counted after the drop, so the failed attempt does not enter the sum below.
  const size_t sent = server_->CommandsOf(431001).size();
  ServerApi::RequestEntryBoardOnce(false);
  EXPECT_TRUE(ServerApi::CommanderCalls().confirmationsPending);
  // Clears the mark while the request is still queued. The queued request is not withdrawn, so the
  // next call adds a second one and both arrive, which gives the plus 2.
  Confirmations().Reset();
  EXPECT_FALSE(ServerApi::CommanderCalls().confirmationsPending);
  ServerApi::RequestEntryBoardOnce(false);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(431001).size(), sent + 2);
}

// The shop redraws in its step (RotatingShopWindowCallTest.ThePaidConfirmationRedrawsTheOpenShop).
TEST_F(CommanderCallTest, ThePaymentTakesThePriceKeptAtSendingOffThePremium) {
  screens_.Record("PayConfirmationPrice");
  Confirmations().Offers[3] = MakeOffer(0, 0, 0, 3);
  Confirmations().resetPrice = 25;
  SetWallet(1, 2, 3, 100);
  ScriptReply(431002, Json("{}"));
  ServerApi::PayConfirmationPrice();
  EXPECT_TRUE(WaitShown());
  // Changed between send and reply to show which price counts: 100 less the kept 25 is 75, while
  // the new price would leave 40.
  Confirmations().resetPrice = 60;
  Exchange();
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(Wallet(), (WalletAmounts{1, 2, 3, 75}));
  EXPECT_EQ(screens_.Take(), StepList{"PayConfirmationPrice"});

  // A dropped payment leaves the wallet and no wait indicator.
  ServerApi::PayConfirmationPrice();
  // This payment was sent at the price of 60. As the wallet still holds 75, a drop charges
  // nothing, and the screens get no step.
  Drop();
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(Wallet()[3], 75);
  EXPECT_TRUE(screens_.Take().empty());
}

// What the shop shows of each result is its own
// (RotatingShopWindowCallTest.TheActionsResultsShowByKindInTheOpenShop).
TEST_F(CommanderCallTest, TheConfirmationActionsHandTheScreensTheirResultsAndFreeTheModel) {
  screens_.Record("RunConfirmationAction", [](ServerRequest& message) {
    const auto& action = static_cast<ConfirmationKindRequest&>(message);
    return "kind " + std::to_string(Code(action.kind)) + " result " + std::to_string(action.result) + " slot " +
           std::to_string(action.objectId) + " item " + std::to_string(action.record.itemId);
  });
  screens_.Record("RunConfirmationEntryAction");
  Confirmations().Featured = MakeOffer(8, 5, 9, -1);
  // The offer with id 9 sits under slot 7, the pair of numbers the entry actions below are called
  // with.
  Confirmations().Offers[7] = MakeOffer(9, 5, 4, 7);
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything from the test.
    void (*send)();
    int32_t command;
    const char* reply;
    StepList steps;
  };
  // The confirmation action hands on its result whether it is 0 or 1, while the entry action
  // reaches the screens only with 1. Kind 2 replies name no slot and no item, so the request's own
  // -1 and 0 are passed on.
  const Case cases[] = {
      {"kind 1: the slot and the record", [] { ServerApi::RunConfirmationAction(ConfirmationTab::First); }, 431004,
       R"({"result":0,"building_id":6,"item_id":31,"item_amount":2,"item_kind":102})",
       {"kind 1 result 0 slot 6 item 31"}},
      {"kind 2 with flag 0", [] { ServerApi::RunConfirmationAction(ConfirmationTab::Second); }, 431004,
       R"({"result":0,"item_amount":9})",
       {"kind 2 result 0 slot -1 item 0"}},
      {"kind 2 with flag 1", [] { ServerApi::RunConfirmationAction(ConfirmationTab::Second); }, 431004,
       R"({"result":1,"item_amount":9})",
       {"kind 2 result 1 slot -1 item 0"}},
      {"an entry action refused: nothing for the screens", [] { ServerApi::RunConfirmationEntryAction(7, 9); },
       431003, R"({"result":0})", {}},
      {"an entry action done", [] { ServerApi::RunConfirmationEntryAction(7, 9); }, 431003, R"({"result":1})",
       {"RunConfirmationEntryAction"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptReply(c.command, Json(c.reply));
    c.send();
    // Set by the call and freed by the reply, also by a refusing one, as the case without steps
    // shows.
    EXPECT_TRUE(Confirmations().Pending);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(Confirmations().Pending);
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(screens_.Take(), c.steps);
  }
  // The wait and the pending mark must also end when no reply comes, or the window would stay
  // blocked.
  ServerApi::RunConfirmationAction(ConfirmationTab::First);
  Drop();
  EXPECT_FALSE(Confirmations().Pending) << "a dropped action frees the window";
  EXPECT_FALSE(WaitShown());
}

// ---- counters and items ----

// With the window open its step charges the price
// (UnitDetailWindowCallTest.CounterARaisedChargesThePriceWithTheWindowOpen).
TEST_F(CommanderCallTest, CounterARaisedSetsTheCounterAndHandsTheScreensThePrice) {
  screens_.Record("RaiseCommanderCounterA", [](ServerRequest& message) {
    const auto& raised = static_cast<CommanderRecordPaymentRequest&>(message);
    return std::to_string(raised.recordValue) + " kind " + std::to_string(raised.kind) + " for " +
           std::to_string(raised.amount);
  });
  struct Case {
    const char* name;
    int32_t kind;
    const char* reply;
    int32_t counter;
    StepList steps;
  };
  // The price is read from res3 for kind 1 and from premium for kind 2, and reaches the step as 30
  // either way. The first two replies carry no result and count as done. With -1 the counter stays
  // at 1 and no step runs.
  const Case cases[] = {
      {"kind 1", 1, R"({"res3":30,"record_value":4})", 4, {"4 kind 1 for 30"}},
      {"kind 2", 2, R"({"premium":30,"record_value":5})", 5, {"5 kind 2 for 30"}},
      {"refused: nothing", 1, R"({"result":-1,"res3":30,"record_value":8})", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = AddRecord(5);
    record->SetCounterA(1);
    // Equal amounts in all four places make any charge visible. The 30 in the reply is a price,
    // not a new balance, and must not be written to the wallet.
    SetWallet(100, 100, 100, 100);
    ScriptReply(180023, Json(c.reply));
    ServerApi::RaiseCommanderCounterA(5, c.kind);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(record->GetCounterA(), c.counter);
    EXPECT_EQ(Wallet(), (WalletAmounts{100, 100, 100, 100})) << "the client charges nothing itself";
    EXPECT_EQ(screens_.Take(), c.steps);
  }
}

// The window plays the rank-up (UnitDetailWindowCallTest.CounterBRaisedShowsInTheWindowWithItsSound).
TEST_F(CommanderCallTest, CounterBRaisedTakesTheKeptPriceAndHandsTheScreensTheRecord) {
  screens_.Record("RaiseCommanderCounterB", [](ServerRequest& message) {
    return std::to_string(static_cast<CommanderRecordCostRequest&>(message).recordId);
  });
  auto record = AddRecord(5);
  record->SetCounterB(2);
  // The price of 30 passed to the call comes off this amount when the reply accepts, 100 to 70.
  // The reply carries no counter, so the client itself raises it from 2 to 3.
  PlayerData::SetKind23Amount(100);
  ScriptReply(180024, Json(R"({"result":1})"));
  ServerApi::RaiseCommanderCounterB(5, 30);
  Exchange();
  EXPECT_EQ(record->GetCounterB(), 3);
  EXPECT_EQ(PlayerData::GetKind23Amount(), 70);
  EXPECT_EQ(screens_.Take(), StepList{"5"});

  // A result of 0 neither raises the counter nor takes the price a second time, so 3 and 70 stand.
  ScriptReply(180024, Json(R"({"result":0})"));
  ServerApi::RaiseCommanderCounterB(5, 30);
  Exchange();
  EXPECT_EQ(record->GetCounterB(), 3);
  EXPECT_EQ(PlayerData::GetKind23Amount(), 70);
}

// The window's training panel follows the read, and the window takes a used
// item out of the collection (UnitDetailWindowCallTest).
TEST_F(CommanderCallTest, TheCounterReadAndTheItemUseReachTheRecordAndTheScreens) {
  screens_.Record("RequestCommanderCounterA");
  screens_.Record("UseItem", [](ServerRequest& message) {
    return "UseItem " + std::to_string(static_cast<ItemExchangeRequest&>(message).value1);
  });
  auto record = AddRecord(5);
  ScriptReply(180025, Json(R"({"record_value":12})"));
  ServerApi::RequestCommanderCounterA(5);
  Exchange();
  // The record takes the reply's 12 as it is, with no price and no wallet change involved.
  EXPECT_EQ(record->GetCounterA(), 12);
  EXPECT_EQ(screens_.Take(), StepList{"RequestCommanderCounterA"});

  OwnedItem first;
  first.itemId = 8;
  OwnedItem second;
  second.itemId = 9;
  // Two items, so that the used one, 8, is named by the step and not merely implied as the only
  // one owned.
  ItemCollectionModel::Instance().ownedItems = std::vector<OwnedItem>{first, second};
  ScriptReply(200007, Json(R"({"result":1,"kind22_amount":17})"));
  ServerApi::UseItem(8);
  Exchange();
  Step(0.0f);
  ASSERT_TRUE(ItemCollectionModel::Instance().ownedItems.has_value());
  // The 17 is the new total from the reply, stored directly.
  EXPECT_EQ(PlayerData::GetKind22Amount(), 17);
  EXPECT_EQ(screens_.Take(), StepList{"UseItem 8"}) << "the commander window takes the item out";
}

}  // namespace
}  // namespace game
