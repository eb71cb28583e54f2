// The lobby, clan entry, clan offer and inbox calls against the fake game
// server through the real transport: what the server receives, what the
// models then hold, the wait indicator, the boxes, a dropped command, and a
// mend (a reroll touches only the pool of its kind).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/LobbyCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/platform/ClientSettings.h"
#include "game/json/JsonCodec.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/NoticePopup.h"

namespace game {
namespace {


// ---- the feature lobby ----

constexpr const char* kLobbyState = R"({"head1":1,"head4":70,"status":1,
    "unit_picks":[{"unit_id":5,"lobby_value1":6,"lobby_value2":7,"lobby_value3":8,"pick_extra":9}],
    "commander_picks":[{"commander_id":3,"lobby_value1":1,"lobby_value2":2,"pick_extra":4}],
    "unit_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":5,"lobby_value3":40}],
    "commander_entries":[{"commander_id":3,"lobby_value1":1,"lobby_value2":20}],
    "tail1":21})";

// An open hub shows the confirmed line-up (BattleHubLobbyCallTest).
TEST_F(LobbyCallTest, AStateReplyFillsTheRun) {
  Script(410002, kLobbyState);
  ServerApi::RequestLobbyState(1);
  // The indicator is up as soon as the call returns, before the server has seen anything; the
  // reply takes it down again.
  EXPECT_TRUE(WaitShown());
  Exchange();
  EXPECT_EQ(Params(410002), R"({"lobby_mode":1})");
  EXPECT_FALSE(WaitShown());
  EXPECT_TRUE(Lobby().joined);
  // The stage is read from head4 and the reroll limit below from tail1. The picks of the reply
  // fill the pools, the entries fill the lists.
  EXPECT_EQ(Lobby().currentStageId, 70);
  EXPECT_EQ(Lobby().commanderRerollLimit, 21);
  EXPECT_EQ(Lobby().troopPool.size(), 1u);
  EXPECT_EQ(Lobby().commanderPool.size(), 1u);
  EXPECT_EQ(Lobby().troopList.size(), 1u);
  EXPECT_EQ(Lobby().commanderList.size(), 1u);
}

TEST_F(LobbyCallTest, AClosedLobbyEmptiesThePicksAndSaysSo) {
  // The lists and the joined flag are set beforehand, so that finding them empty and false
  // afterwards proves the reply cleared them. The reply carries no lists at all: status 2 alone
  // has to do it.
  FillLobbyLists();
  Lobby().joined = true;
  Script(410002, R"({"status":2})");
  ServerApi::RequestLobbyState(1);
  Exchange();
  EXPECT_FALSE(Lobby().joined);
  EXPECT_TRUE(Lobby().troopPool.empty());
  EXPECT_TRUE(Lobby().commanderPool.empty());
  EXPECT_TRUE(Lobby().troopList.empty());
  EXPECT_TRUE(Lobby().commanderList.empty());
  // NewBoxes joins title and text with a bar, so this is one box with text 1456 as its title and
  // 2301 as its body.
  EXPECT_EQ(NewBoxes(), std::vector<std::string>{"#1456|#2301"});
}

TEST_F(LobbyCallTest, ARerollReplacesOnlyThePoolOfTheKindAskedFor) {
  struct Case {
    const char* kind;
    const char* reply;
    size_t troops;
    size_t commanders;
    // Where kind_counter must land: in the value of the rerolled kind, while the other stays at
    // the 0 set before the call.
    int32_t troopValue;
    int32_t commanderValue;
  };
  // An empty troop reroll empties the troop pool and leaves the commanders.
  for (const Case& c : {Case{"yes", R"({"kind_counter":3,"premium":5,"lobby_offers":[]})", 0, 1, 3, 0},
                        Case{"no",
                             R"({"kind_counter":4,"premium":5,"lobby_offers":[{"commander_id":8,"lobby_value1":1,
                                 "lobby_value2":2,"pick_extra":3},{"commander_id":9,"lobby_value1":1,
                                 "lobby_value2":2,"pick_extra":3}]})",
                             1, 2, 0, 4}}) {
    SCOPED_TRACE(c.kind);
    // Both cases share one fixture, so everything is set again on each pass. Without it the second
    // case would start with the troop pool the first one emptied and miss the one troop it expects
    // to find untouched.
    FillLobbyLists();
    Lobby().troopOfferValue = 0;
    Lobby().commanderOfferValue = 0;
    SetWallet(10, 20, 30, 50);
    Script(410003, c.reply);
    // The reply holds its offers under lobby_offers for both kinds and does not name the kind, so
    // the pool has to be chosen from the kind that was asked for: "yes" for troops, "no" for
    // commanders.
    ServerApi::RerollLobbyPool(c.kind);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(Lobby().troopPool.size(), c.troops);
    EXPECT_EQ(Lobby().commanderPool.size(), c.commanders);
    EXPECT_EQ(Lobby().troopOfferValue, c.troopValue);
    EXPECT_EQ(Lobby().commanderOfferValue, c.commanderValue);
    // The premium in the reply is the price paid, not the new balance: 50 less 5 leaves 45, and
    // the other three amounts stay.
    EXPECT_EQ(Wallet(), (WalletAmounts{10, 20, 30, 45}));
    EXPECT_EQ(Lobby().troopList.size(), 1u) << "a reroll leaves the picked lists";
  }
}

TEST_F(LobbyCallTest, PickAndUpdateRepliesFillTheListsOfTheRequestsKind) {
  const char* reply = R"({"lobby_number":0,"lobby_entries":[{"commander_id":6,"lobby_value1":1,"lobby_value2":2},
      {"commander_id":7,"lobby_value1":1,"lobby_value2":2}],"lobby_picks":[]})";
  for (bool pick : {true, false}) {
    SCOPED_TRACE(pick);
    FillLobbyLists();
    // Both commands are answered with the same text, since picking and updating must treat a reply
    // alike.
    Script(pick ? 410004 : 410005, reply);
    if (pick) {
      ServerApi::PickLobbyEntry("commanders", 6);
    } else {
      ServerApi::UpdateLobbyEntry("commanders", "6");
    }
    Exchange();
    EXPECT_FALSE(WaitShown());
    // The two entries replace the one put in by FillLobbyLists; adding to it would give three. The
    // empty lobby_picks likewise empties the commander pool, and the troop side is not touched.
    EXPECT_EQ(Lobby().commanderList.size(), 2u);
    EXPECT_TRUE(Lobby().commanderPool.empty());
    EXPECT_EQ(Lobby().troopList.size(), 1u);
    EXPECT_EQ(Lobby().troopPool.size(), 1u);
  }
}

TEST_F(LobbyCallTest, ScheduleJoinStateAndStageRepliesReachTheModel) {
  Lobby().joined = true;
  Script(410001, R"({"lobby_first":2,"lobby_second":6})");
  ServerApi::RequestLobbySchedule();
  Exchange();
  // The schedule reply takes back the joined flag set above, and the schedule value comes from
  // lobby_second.
  EXPECT_FALSE(Lobby().joined);
  EXPECT_EQ(Lobby().scheduleValue, 6);
  EXPECT_LT(Lobby().countdownSeconds, 0.0f) << "no end time: the schedule has ended";

  // The model's own request goes through the call; result 2 closes the lobby.
  Script(410012, R"({"lobby_result":2})");
  // Calls the model rather than ServerApi, to show that its request ends up as the same command
  // 410012. The box that follows matches the one for a state reply with status 2.
  FeatureLobbyModel::RequestStatus();
  Exchange();
  EXPECT_EQ(Sent(410012), 1u);
  EXPECT_FALSE(Lobby().joined);
  EXPECT_EQ(NewBoxes(), std::vector<std::string>{"#1456|#2301"});
  Script(410012, R"({"lobby_result":1})");
  ServerApi::RequestLobbyJoinState();
  Exchange();
  EXPECT_TRUE(Lobby().joined);

  Script(410013, R"({"lobby_points":33,"unit_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":5,
      "lobby_value3":40}],"commander_entries":[]})");
  ServerApi::StartLobbyStage();
  EXPECT_TRUE(WaitShown());
  // Up to the reply: the lobby battle it starts then loads on.
  Advance(0.5f);
  ASSERT_TRUE(PumpUntil([] { return !WaitShown(); }));
  EXPECT_EQ(Lobby().lobbyPoints, 33);
  EXPECT_EQ(Lobby().troopList.size(), 1u);
  EXPECT_TRUE(Lobby().commanderList.empty());
}

// The claimed rewards open the reward grid (RewardGridLobbyCallTest).
TEST_F(LobbyCallTest, AClaimedLobbyRewardSendsItsEntry) {
  // The reply is a bare list, not an object as in the other lobby calls, and its ids and amounts
  // are texts.
  Script(410008, R"([{"id":"res1","detail_text":"100","kind":1},{"id":"9999","detail_text":"2","kind":0}])");
  ServerApi::ClaimLobbyReward(12);
  Exchange();
  EXPECT_EQ(Params(410008), R"({"extra1":"12"})");
  EXPECT_FALSE(WaitShown());
}

TEST_F(LobbyCallTest, ADroppedWaitingLobbyCallLeavesNoIndicatorAndTheModelAsItWas) {
  // The fault is aimed at the batch request, so the command gets no reply and ends in the error
  // box.
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  FillLobbyLists();
  Lobby().joined = true;
  ServerApi::RequestLobbyState(1);
  EXPECT_TRUE(WaitShown());
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(WaitShown());
  // A dropped call must not be taken for a closed lobby: only a reply may clear the flag or the
  // lists.
  EXPECT_TRUE(Lobby().joined);
  EXPECT_EQ(Lobby().troopList.size(), 1u);
}

// ---- event times, clan entries and the feature switch ----

TEST_F(LobbyCallTest, OnlyAFeatureSwitchOfOneTurnsItOn) {
  struct Case {
    const char* text;
    bool on;
  };
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"2", false}, Case{"x", false}}) {
    SCOPED_TRACE(c.text);
    // Starting from the opposite value makes each case prove a change. Otherwise "0", "2" and "x"
    // would pass even if the reply were ignored.
    ClientSettings::Instance().serverFeatureEnabled = !c.on;
    ScriptReply(410017, JsonData(JsonObject{{"status", JsonData(c.text)}}));
    ServerApi::RequestFeatureSwitch();
    Exchange();
    EXPECT_EQ(ClientSettings::Instance().serverFeatureEnabled, c.on);
  }
}


// ---- clan badge and member offers ----

constexpr const char* kMembers = R"({"status":1,"number":10,"members":[{"user_id_text":"m1","text2":"a","kind":"2",
    "text3":"b","nickname":"Bo"}]})";


TEST_F(LobbyCallTest, APaidOfferSetsTheThreeResourcesKeepsPremiumAndAsksForTheRowsAgain) {
  Script(220029, kMembers);
  SetWallet(10, 20, 30, 40);
  Script(220030, R"({"status":1,"res1":"11","res2":"5","res3":"33"})");
  ServerApi::BuyClanOffer("m1", "2");
  Exchange();
  EXPECT_EQ(Params(220030), R"({"kind":"2","user_id":"m1"})");
  // Unlike a reroll, this reply gives new balances: 20 becomes 5, not 15. It names no premium, so
  // the 40 stays.
  EXPECT_EQ(Wallet(), (WalletAmounts{11, 5, 33, 40}));
  // The request for the rows is made while the first reply is handled, so it needs an exchange of
  // its own before the server can count it.
  Exchange();
  EXPECT_EQ(Sent(220029), 1u);
  EXPECT_EQ(Params(220029), "{}");
  EXPECT_TRUE(NewBoxes().empty());

  struct Case {
    int32_t status;
    std::vector<std::string> boxes;
  };
  // Two of the refusals have their own notice, shown without a title; -1 is refused silently. None
  // of them touches the wallet left by the paid offer.
  for (const Case& c : {Case{-5, {"|#3288"}}, Case{-2, {"|#3285"}}, Case{-1, {}}}) {
    SCOPED_TRACE(c.status);
    ScriptReply(220030, JsonData(JsonObject{{"status", JsonData(c.status)}}));
    ServerApi::BuyClanOffer("m1", "1");
    Exchange();
    EXPECT_EQ(NewBoxes(), c.boxes);
    EXPECT_EQ(Wallet(), (WalletAmounts{11, 5, 33, 40}));
  }
  // Gives a wrongly queued request the chance to go out before counting. The 1 is still the one
  // from the paid offer.
  Exchange();
  EXPECT_EQ(Sent(220029), 1u) << "a refused payment asks for nothing";
}

// ---- the inbox ----

// With the inbox window open or not (InboxLobbyCallTest).
TEST_F(LobbyCallTest, ClaimsAskForThePlayerData) {
  Script(420003, "{}");
  Script(420004, "{}");
  // Player data may have been asked for before the claims, so the test counts from here.
  const size_t before = Sent(130001);
  ServerApi::ClaimInboxEntry(7);
  ServerApi::ClaimAllInbox();
  EXPECT_TRUE(WaitShown());
  Exchange();
  EXPECT_FALSE(WaitShown());
  Exchange();
  // Each claim asks on its own; the two requests are not merged into one, even though both replies
  // came in the same exchange.
  EXPECT_EQ(Sent(130001), before + 2);
}

TEST_F(LobbyCallTest, ADroppedInboxClaimLeavesNoIndicator) {
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  ServerApi::ClaimInboxEntry(7);
  EXPECT_TRUE(WaitShown());
  Advance(0.5f);
  // The checks after this mean something only once the command has really been dropped, so the
  // test stops here if no error box appears.
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(WaitShown());
}

}  // namespace
}  // namespace game
