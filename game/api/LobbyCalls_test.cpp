// The lobby, clan entry, clan offer and inbox calls against the fake game
// server through the real transport: what the server receives, what the
// models and the open windows then hold, the wait indicator, the boxes, a
// dropped command, and the two mends (a reroll touches only the pool of its
// kind; an inbox with expired entries purges once per opening).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiLobby.h"
#include "game/base/ClanModel.h"
#include "game/base/FeatureLobbyModel.h"
#include "game/platform/ClientSettings.h"
#include "game/models/InboxModel.h"
#include "game/json/JsonCodec.h"
#include "game/screens/battlehub/BattleHubLobbyTestSupport_test.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/clan/ClanResourceRequestWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/features/InboxWindow.h"
#include "game/screens/features/RewardGridWindow.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/NoticePopup.h"

namespace game {
namespace {

using testing::ApiTest;

class LobbyCallTest : public ApiTest {
 protected:
  void SetUp() override {
    extraTexts_ = {1456, 2301, 2490, 3285, 3288, 2274};
    ApiTest::SetUp();
    FeatureLobbyModel::Instance().Reset();
    InboxModel::ResetForTesting();
    ClientSettings::ResetForTesting();
    testing::RegisterLobbyHub(9101);
    Register<ClanWindow>(9102);
    // The windows these replies open give their steps as they register.
    ClanResourceRequestWindow::RegisterWindow();
    InboxWindow::RegisterWindow();
    RewardGridWindow::RegisterWindow();
    // What the follow-up requests find: no owned items, the player data.
    ScriptReply(340001, JsonData(JsonList{}));
    ScriptReply(130001, JsonData(JsonObject{{"res1", "1"}, {"res2", "2"}, {"res3", "3"}, {"premium", "90"}}));
  }
  void TearDown() override {
    FeatureLobbyModel::Instance().Reset();
    InboxModel::ResetForTesting();
    ClientSettings::ResetForTesting();
    ApiTest::TearDown();
  }

  // The clan window open, its own clan's reload answered (outside a clan,
  // which asks for the invitations next) and the follow-up sent.
  ClanWindow* OpenClanWindow() {
    ClanWindow* window = OpenWindow<ClanWindow>();
    Advance(0.5f);
    if (!PumpUntil([] { return !ClanModel::Instance().waitingForReply; })) return nullptr;
    Exchange();
    return window;
  }
  template <class W>
  static W* Shown() {
    return WindowManager::Instance().Get<W>();
  }

  void Script(int32_t command, const char* json) { ScriptReply(command, JsonCodec::Deserialize(json)); }
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
  std::vector<std::string> InboxArrivals() {
    std::vector<std::string> inbox;
    for (const std::string& arrival : server_->arrivals()) {
      if (arrival.rfind("cmd:42", 0) == 0) inbox.push_back(arrival);
    }
    return inbox;
  }

  // The boxes put up since the last call, "title|text" (a notice has no
  // title).
  std::vector<std::string> NewBoxes() {
    Frame(0.0f);
    std::vector<std::string> seen;
    if (NoticePopup* notice = PopupManager::Instance().GetNotice(); notice != nullptr && notice->IsOpen()) {
      seen.push_back("|" + (notice->activeLabel() ? notice->activeLabel()->GetText() : std::string("?")));
      PopupManager::Instance().CloseNotice();
      Frame(0.0f);
    }
    auto& all = boxes();
    for (size_t i = boxesSeen_; i < all.size(); ++i) seen.push_back(all[i].title + "|" + all[i].text);
    boxesSeen_ = all.size();
    return seen;
  }
  size_t boxesSeen_ = 0;

  static FeatureLobbyModel& Lobby() { return FeatureLobbyModel::Instance(); }
  static void FillLobbyLists() {
    Lobby().troopPool = {LobbyTroopOffer{.unitId = 1}};
    Lobby().commanderPool = {LobbyCommanderOffer{.commanderId = 2}};
    Lobby().troopList = {LobbyTroopEntry{.troopTypeId = 3}};
    Lobby().commanderList = {LobbyCommanderEntry{.commanderId = 4}};
  }
};

// ---- the feature lobby ----

constexpr const char* kLobbyState = R"({"head1":1,"head4":70,"status":1,
    "unit_picks":[{"unit_id":5,"lobby_value1":6,"lobby_value2":7,"lobby_value3":8,"pick_extra":9}],
    "commander_picks":[{"commander_id":3,"lobby_value1":1,"lobby_value2":2,"pick_extra":4}],
    "unit_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":5,"lobby_value3":40}],
    "commander_entries":[{"commander_id":3,"lobby_value1":1,"lobby_value2":20}],
    "tail1":21})";

TEST_F(LobbyCallTest, AStateReplyFillsTheRunAndShowsTheConfirmedLineupOfAnOpenHub) {
  BattleHubWindow* window = testing::OpenLobbyHub(*server_);
  ASSERT_NE(window, nullptr);
  Script(410002, kLobbyState);
  ServerApi::RequestLobbyState(1);
  EXPECT_TRUE(WaitShown());
  Exchange();
  EXPECT_EQ(Params(410002), R"({"lobby_mode":1})");
  EXPECT_FALSE(WaitShown());
  EXPECT_TRUE(Lobby().joined);
  EXPECT_EQ(Lobby().currentStageId, 70);
  EXPECT_EQ(Lobby().commanderRerollLimit, 21);
  EXPECT_EQ(Lobby().troopPool.size(), 1u);
  EXPECT_EQ(Lobby().commanderPool.size(), 1u);
  EXPECT_EQ(Lobby().troopList.size(), 1u);
  EXPECT_EQ(Lobby().commanderList.size(), 1u);
  EXPECT_TRUE(window->lobbyStagePage->IsVisible()) << "line-up state 1: the stage page";
  EXPECT_FALSE(window->lobbyLineupPage->IsVisible());
  EXPECT_EQ(window->currentLineupTab, 2) << "the confirmed troop line-up shown";
}

TEST_F(LobbyCallTest, AClosedLobbyEmptiesThePicksAndSaysSo) {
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
  EXPECT_EQ(NewBoxes(), std::vector<std::string>{"#1456|#2301"});
}

TEST_F(LobbyCallTest, ARerollReplacesOnlyThePoolOfTheKindAskedFor) {
  struct Case {
    const char* kind;
    const char* reply;
    size_t troops;
    size_t commanders;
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
    FillLobbyLists();
    Lobby().troopOfferValue = 0;
    Lobby().commanderOfferValue = 0;
    SetWallet(10, 20, 30, 50);
    Script(410003, c.reply);
    ServerApi::RerollLobbyPool(c.kind);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(Lobby().troopPool.size(), c.troops);
    EXPECT_EQ(Lobby().commanderPool.size(), c.commanders);
    EXPECT_EQ(Lobby().troopOfferValue, c.troopValue);
    EXPECT_EQ(Lobby().commanderOfferValue, c.commanderValue);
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
    Script(pick ? 410004 : 410005, reply);
    if (pick) {
      ServerApi::PickLobbyEntry("commanders", 6);
    } else {
      ServerApi::UpdateLobbyEntry("commanders", "6");
    }
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(Lobby().commanderList.size(), 2u);
    EXPECT_TRUE(Lobby().commanderPool.empty());
    EXPECT_EQ(Lobby().troopList.size(), 1u);
    EXPECT_EQ(Lobby().troopPool.size(), 1u);
  }
}

TEST_F(LobbyCallTest, ScheduleJoinStateAndStageRepliesReachTheModel) {
  BattleHubWindow* window = testing::OpenLobbyHub(*server_);
  ASSERT_NE(window, nullptr);
  Lobby().joined = true;
  Script(410001, R"({"lobby_first":2,"lobby_second":6})");
  ServerApi::RequestLobbySchedule();
  Exchange();
  EXPECT_FALSE(Lobby().joined);
  EXPECT_EQ(Lobby().scheduleValue, 6);
  EXPECT_LT(Lobby().countdownSeconds, 0.0f) << "no end time: the schedule has ended";
  EXPECT_EQ(window->lobbyTileButton->GetData<int32_t>(BattleHubWindow::kTagKey), BattleHubWindow::kLobbyWindowTag) << "the lobby tile opens";
  EXPECT_EQ(window->lobbyInfoLabel->GetText(), "#2274");
  window->Close();

  // The model's own request goes through the call; result 2 closes the lobby.
  Script(410012, R"({"lobby_result":2})");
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

TEST_F(LobbyCallTest, ClaimedLobbyRewardsOpenTheRewardGridWhoseCloseRunsItsCallback) {
  Script(410008, R"([{"id":"res1","detail_text":"100","kind":1},{"id":"9999","detail_text":"2","kind":0}])");
  ServerApi::ClaimLobbyReward(12);
  Exchange();
  EXPECT_EQ(Params(410008), R"({"extra1":"12"})");
  EXPECT_FALSE(WaitShown());
  RewardGridWindow* grid = Shown<RewardGridWindow>();
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->IsOpen());
  // Two rewards take the cells either side of the middle one.
  std::vector<std::string> texts;
  for (engine::GameObject* cell : grid->CellsFor(2)) {
    ASSERT_TRUE(cell->activeSelf());
    engine::Transform* text = cell->transform()->Find(std::string(RewardGridWindow::kTextChildName));
    texts.push_back(text->GetComponent<Label2D>()->GetText());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"100", "2"}));
  EXPECT_FALSE(grid->firstRow[2]->activeSelf());
  int closed = 0;
  grid->SetClosedCallback([&] { ++closed; });
  Frame(0.0f);
  grid->closeButton->Raise(UiEventKind::Click);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(grid->IsOpen());
}

TEST_F(LobbyCallTest, ADroppedWaitingLobbyCallLeavesNoIndicatorAndTheModelAsItWas) {
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  FillLobbyLists();
  Lobby().joined = true;
  ServerApi::RequestLobbyState(1);
  EXPECT_TRUE(WaitShown());
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(WaitShown());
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
    ClientSettings::Instance().serverFeatureEnabled = !c.on;
    ScriptReply(410017, JsonData(JsonObject{{"status", JsonData(c.text)}}));
    ServerApi::RequestFeatureSwitch();
    Exchange();
    EXPECT_EQ(ClientSettings::Instance().serverFeatureEnabled, c.on);
  }
}

TEST_F(LobbyCallTest, OnlyAnAcceptedClaimRemovesTheGiftItAnswersAndADiscardPresentsNothing) {
  ClanWindow* window = OpenClanWindow();
  ASSERT_NE(window, nullptr);
  Script(410015, R"([{"id":1,"lobby_offer":11},{"id":2,"lobby_offer":12},{"id":3,"lobby_offer":13}])");
  ServerApi::RequestClanGifts();
  Exchange();
  const auto ids = [] {
    std::vector<int32_t> out;
    for (const ClanTimedEntry& gift : ClanModel::Instance().timedEntries) out.push_back(gift.id);
    return out;
  };
  ASSERT_EQ(ids(), (std::vector<int32_t>{1, 2, 3}));

  struct Case {
    int32_t status;
    int32_t gift;
    int32_t flag;
    std::vector<int32_t> left;
  };
  // The row tapped last is gift 1; each reply answers the gift it was sent for.
  window->currentGift.id = 1;
  for (const Case& c : {Case{1, 2, 0, {1, 2, 3}}, Case{-1, 2, 0, {1, 2, 3}}, Case{0, 1, 1, {1, 2, 3}},
                        Case{0, 2, 0, {1, 3}}}) {
    SCOPED_TRACE(::testing::Message() << c.status << " " << c.gift << " " << c.flag);
    ScriptReply(410016, JsonData(JsonObject{{"status", JsonData(c.status)}}));
    ServerApi::ClaimClanGift(c.gift, 0, c.flag);
    Exchange();
    EXPECT_EQ(Params(410016), R"({"claim_a":)" + std::to_string(c.gift) + R"(,"claim_b":0,"claim_c":)" +
                                  std::to_string(c.flag) + "}");
    EXPECT_EQ(ids(), c.left);
  }
}

// ---- clan badge and member offers ----

constexpr const char* kMembers = R"({"status":1,"number":10,"members":[{"user_id_text":"m1","text2":"a","kind":"2",
    "text3":"b","nickname":"Bo"}]})";

TEST_F(LobbyCallTest, MemberRowsRebuildAnOpenClanWindowOrOpenTheOfferOfTheKey) {
  Script(220029, kMembers);
  ServerApi::SendClanMemberData("");
  Exchange();
  EXPECT_EQ(Shown<ClanResourceRequestWindow>(), nullptr) << "no clan window open: nothing shows";

  ClanWindow* clan = OpenClanWindow();
  ASSERT_NE(clan, nullptr);
  ServerApi::SendClanMemberData("");
  Exchange();
  EXPECT_TRUE(ClanModel::Instance().GetMemberDirectory().contains("m1"));
  EXPECT_EQ(Shown<ClanResourceRequestWindow>(), nullptr);

  ServerApi::SendClanMemberData("m1");
  Exchange();
  ClanResourceRequestWindow* offer = Shown<ClanResourceRequestWindow>();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsOpen());
  EXPECT_EQ(offer->entryKey, "m1");
}

TEST_F(LobbyCallTest, APaidOfferSetsTheThreeResourcesKeepsPremiumAndAsksForTheRowsAgain) {
  Script(220029, kMembers);
  SetWallet(10, 20, 30, 40);
  Script(220030, R"({"status":1,"res1":"11","res2":"5","res3":"33"})");
  ServerApi::BuyClanOffer("m1", "2");
  Exchange();
  EXPECT_EQ(Params(220030), R"({"kind":"2","user_id":"m1"})");
  EXPECT_EQ(Wallet(), (WalletAmounts{11, 5, 33, 40}));
  Exchange();
  EXPECT_EQ(Sent(220029), 1u);
  EXPECT_EQ(Params(220029), "{}");
  EXPECT_TRUE(NewBoxes().empty());

  struct Case {
    int32_t status;
    std::vector<std::string> boxes;
  };
  for (const Case& c : {Case{-5, {"|#3288"}}, Case{-2, {"|#3285"}}, Case{-1, {}}}) {
    SCOPED_TRACE(c.status);
    ScriptReply(220030, JsonData(JsonObject{{"status", JsonData(c.status)}}));
    ServerApi::BuyClanOffer("m1", "1");
    Exchange();
    EXPECT_EQ(NewBoxes(), c.boxes);
    EXPECT_EQ(Wallet(), (WalletAmounts{11, 5, 33, 40}));
  }
  Exchange();
  EXPECT_EQ(Sent(220029), 1u) << "a refused payment asks for nothing";
}

// ---- the inbox ----

// One entry, ending at the given server second (0: long past).
std::string InboxList(int64_t endTime) {
  return R"([{"id":7,"inbox_kind":2,"read_state":1,"end_time":)" + std::to_string(endTime) +
         R"(,"sent_time":0,"kind":0}])";
}

TEST_F(LobbyCallTest, AnExpiredEntryPurgesOncePerOpeningThenTheListShows) {
  // The server keeps reporting the entry expired (its clock runs ahead).
  ScriptReply(420001, JsonCodec::Deserialize(InboxList(0)));
  ScriptReply(420007, JsonData(JsonObject{}));
  Script(420002, "{}");
  ServerApi::RequestInbox();
  Exchange();
  // The purge goes first, its reply asks for the list again; the list
  // shows its first entry, unread, and sends its read mark.
  EXPECT_EQ(InboxArrivals(), (std::vector<std::string>{"cmd:420001", "cmd:420007", "cmd:420001", "cmd:420002"}));
  InboxWindow* window = Shown<InboxWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsOpen());
  ASSERT_EQ(InboxModel::Instance().CurrentMessages.size(), 1u);
  EXPECT_EQ(InboxModel::Instance().CurrentMessages[0].MessageId, 7);
  for (int i = 0; i < 3; ++i) Exchange();
  EXPECT_EQ(Sent(420007), 1u) << "no purge and inbox loop";
  EXPECT_EQ(Sent(420001), 2u);

  // The next opening may purge again.
  ServerApi::RequestInbox();
  Exchange();
  EXPECT_EQ(Sent(420007), 2u);
  EXPECT_EQ(Sent(420001), 4u);
}

TEST_F(LobbyCallTest, ALiveInboxOpensAtOnceAndItsEntryOperationsChangeTheOpenWindow) {
  ScriptReply(420001, JsonCodec::Deserialize(InboxList(4'000'000'000)));
  Script(420002, "{}");
  ServerApi::RequestInbox();
  Exchange();
  EXPECT_EQ(Sent(420007), 0u);
  InboxWindow* window = Shown<InboxWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(InboxModel::Instance().AllMessages.size(), 1u);

  Script(420006, R"({"new_count":3,"second_count":4})");
  ServerApi::RequestInboxCounts();
  Exchange();
  EXPECT_EQ(InboxModel::Instance().NewCount, 3);
  EXPECT_EQ(InboxModel::Instance().SecondCount, 4);

  ServerApi::MarkInboxEntryRead(7);
  Exchange();
  EXPECT_EQ(Params(420002), R"({"id":7})");
  EXPECT_EQ(InboxModel::Instance().NewCount, 2);
  EXPECT_EQ(InboxModel::Instance().AllMessages[0].MessageValue, InboxWindow::kReadState);

  // A refused delete keeps the entry's cell; an accepted one takes it out
  // (the model keeps it until the next inbox reply).
  struct Case {
    int32_t status;
    std::vector<std::string> boxes;
    size_t left;
  };
  for (const Case& c : {Case{-1, {"|#2490"}, 1}, Case{0, {}, 1}, Case{1, {}, 0}}) {
    SCOPED_TRACE(c.status);
    ScriptReply(420005, JsonData(JsonObject{{"status", JsonData(c.status)}}));
    ServerApi::DeleteInboxEntry(7);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(NewBoxes(), c.boxes);
    EXPECT_EQ(InboxModel::Instance().AllMessages.size(), 1u);
    EXPECT_EQ(window->selectedId, c.left == 1 ? 7 : -1);
  }
}

TEST_F(LobbyCallTest, ClaimsAlwaysAskForThePlayerDataWindowOrNot) {
  Script(420003, "{}");
  Script(420004, "{}");
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    if (open) OpenWindow<InboxWindow>();
    const size_t before = Sent(130001);
    ServerApi::ClaimInboxEntry(7);
    ServerApi::ClaimAllInbox();
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    Exchange();
    EXPECT_EQ(Sent(130001), before + 2);
  }
}

TEST_F(LobbyCallTest, ADroppedInboxClaimLeavesNoIndicator) {
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  ServerApi::ClaimInboxEntry(7);
  EXPECT_TRUE(WaitShown());
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(WaitShown());
}

}  // namespace
}  // namespace game
