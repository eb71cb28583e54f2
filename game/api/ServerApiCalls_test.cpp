// The base building calls of the server API: what each builder queues, and
// what the replies of the wallet, removal and boost calls do; then a
// building upgrade end to end against the fake game server.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerCall.h"
#include "game/core/ClientSession.h"
#include "game/json/JsonCodec.h"
#include "game/models/CurrentEntryManager.h"
#include "game/net/messages/base/BuildingRemoveRequest.h"
#include "game/net/messages/state_flow/BuildingTimeBoostRequest.h"
#include "game/net/messages/base/BuildingWorkStartRequest.h"
#include "game/models/BaseServerValues.h"
#include "game/models/UnitStatsModel.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/models/SceneRefs.h"

namespace game {
namespace {

using testing::ApiTest;
using Amounts = WalletAmounts;
using Fault = FakeGameServer::Fault;

// Writes the four amounts straight into the request's reply fields as text, for tests that call
// Complete() without a server. Indexes 0 to 2 are the resources and index 3 is the premium, the
// same order as in WalletPayload.
void SetReplyWallet(WalletCheckRequest& m, const Amounts& a) {
  m.replyWallet1 = std::to_string(a[0]);
  m.replyWallet2 = std::to_string(a[1]);
  m.replyWallet3 = std::to_string(a[2]);
  m.replyWallet4 = std::to_string(a[3]);
}

// The same four amounts as the data object of a server reply, for tests that go through the fake
// server. {300, 100, 100, 15} becomes res1 "300", res2 "100", res3 "100" and premium "15", all as
// text.
JsonData WalletPayload(const Amounts& a) {
  return JsonObject{{"res1", std::to_string(a[0])},
                    {"res2", std::to_string(a[1])},
                    {"res3", std::to_string(a[2])},
                    {"premium", std::to_string(a[3])}};
}

// Gives every test the same start: one building at level 1, one at level 0 and a wallet of 100,
// 200, 300, 40. The session restart comes before the base fixture's own step in both SetUp and
// TearDown, and the buildings are added after it.
class ServerApiCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
    placed_ = AddBuilding(31, 9, 1, {4, 7});
    fresh_ = AddBuilding(32, 12, 0, {10, 20});
    SetWallet(100, 200, 300, 40);
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }

  // The message the last call queued.
  template <class M>
  static M& LastAs() {
    // The cast to a reference throws std::bad_cast if the last message has another type, so a
    // wrong message fails the test instead of giving a null pointer. The reference shares no
    // ownership: the message must be held elsewhere while it is used.
    return dynamic_cast<M&>(*Last());
  }

  // Plain pointers that the fixture does not delete. A test that lets an upgrade finish has to
  // look the building up again by id, because the old pointer no longer stands for it.
  Building* placed_ = nullptr;  // id 31, type 9, level 1, at (4, 7)
  Building* fresh_ = nullptr;   // id 32, type 12, level 0 (under construction), at (10, 20)
};

// Runs one table row per call and checks the command, the serialised parameters, the recorded
// wallet, the identity of the callback, the batching and the effect of the reply. A new builder
// needs a row here.
TEST_F(ServerApiCallTest, EachBuilderQueuesItsCommandWithItsFieldsItsWalletAndItsOwnCallback) {
  CurrentEntryManager& entries = CurrentEntryManager::Instance();
  // State that the entry calls read for themselves: the SendEntryChange row expects the key 12 and
  // the capacity 55 from here, and the SaveEntries row sends 9001 as its user_id instead of
  // "user-1".
  entries.ownEntries[31] = GarrisonEntry{31, 12, 20, {}};
  entries.currentEntryId = 31;
  entries.opponentId = 9001;
  UnitStatsModel::Instance().SetArmyCapacity(55);
  // The first three amounts come out as res1 to res3 in the CollectResources row; the fourth has
  // no key in the expected parameters.
  const ResourceBundle collected(7, 8, 9, 0);

  struct Case {
    const char* builder;
    std::function<void()> call;
    int32_t command;
    const char* params;  // the parameter entry as it goes out
    bool wallet;         // a wallet call: records the wallet, its reply corrects it
  };
  // Locals, so that the [=] lambdas copy the pointers themselves. Naming placed_ or fresh_ inside
  // a lambda would capture this instead.
  Building* a = placed_;
  Building* n = fresh_;
  // The kind depends on both builder and level. StartBuildingWork and CancelBuildingWork send 1
  // for the level 0 building and 2 for the level 1 building, while StartBuildingUpgrade sends 2
  // even at level 0. Lists of buildings keep the caller's order, as in [32,31].
  const Case cases[] = {
      {"StartBuildingWork", [=] { ServerApi::StartBuildingWork(*a); }, 140006,
       R"({"kind":2,"building_id":31,"type_id":9,"grid_x":4,"grid_y":7})", true},
      {"StartBuildingWork", [=] { ServerApi::StartBuildingWork(*n); }, 140006,
       R"({"kind":1,"building_id":32,"type_id":12,"grid_x":10,"grid_y":20})", true},
      {"StartBuildingUpgrade", [=] { ServerApi::StartBuildingUpgrade(*n); }, 140006,
       R"({"kind":2,"building_id":32,"type_id":12,"grid_x":10,"grid_y":20})", true},
      {"UpgradeGroupWithPremium", [] { ServerApi::UpgradeGroupWithPremium({31, 32}, 25); }, 140029,
       R"({"building_ids":[31,32],"premium":25})", true},
      {"UpgradeGroup", [] { ServerApi::UpgradeGroup({32, 31}); }, 140020, "[32,31]", true},
      {"RequestEntries", [] { ServerApi::RequestEntries(); }, 140037, R"({"kind":0,"user_id":"user-1"})", false},
      {"SendEntryChange",
       [] { ServerApi::SendEntryChange(31, {{TroopType{3}, 2, 1}}, {{TroopType{5}, 4, 1}, {TroopType{6}, 1, 2}}); }, 140038,
       R"({"user_id":"user-1","entry_id":31,"entry_key":12,"army_capacity":55,)"
       R"("raised":[{"unit_id":"3","unit_count":"2"}],)"
       R"("lowered":[{"unit_id":"5","unit_count":"4"},{"unit_id":"6","unit_count":"1"}]})",
       false},
      {"SaveEntries", [] { ServerApi::SaveEntries(); }, 140039,
       R"({"user_id":"9001","entries":[{"entry_id":"31","units":[]}]})", false},
      {"SendEntryValues", [] { ServerApi::SendEntryValues(4, 5, 6); }, 140040,
       R"({"user_id":"user-1","entry_id":"4","value1":"5","value2":"6"})", false},
      {"ReportItemCount", [] { ServerApi::ReportItemCount("boost_a", 7); }, 340005,
       R"({"user_id":"user-1","item_key":"boost_a","item_count":"7"})", false},
      {"ReportBuildingWorkDone", [=] { ServerApi::ReportBuildingWorkDone(*a); }, 140008, R"({"building_id":31})",
       false},
      {"SkipBuildingTime", [=] { ServerApi::SkipBuildingTime(*a, 12, 0); }, 140007,
       R"({"building_id":31,"premium":12,"extra_value":0})", true},
      {"SkipBuildingTime", [=] { ServerApi::SkipBuildingTime(*a, 3, 600); }, 140007,
       R"({"building_id":31,"premium":3,"extra_value":600})", true},
      {"RequestBuildingBoost", [] { ServerApi::RequestBuildingBoost(31); }, 440003, R"({"building_id":31})", false},
      {"UpgradeBuildingInstantly", [=] { ServerApi::UpgradeBuildingInstantly(*a, 30); }, 140022,
       R"({"building_id":31,"premium":30})", true},
      {"CancelBuildingWork", [=] { ServerApi::CancelBuildingWork(*n); }, 140009, R"({"kind":1,"building_id":32})",
       true},
      {"CancelBuildingWork", [=] { ServerApi::CancelBuildingWork(*a); }, 140009, R"({"kind":2,"building_id":31})",
       true},
      {"MoveBuilding", [=] { ServerApi::MoveBuilding(*a); }, 140011, R"({"building_id":31,"grid_x":4,"grid_y":7})",
       false},
      {"MoveBuildings", [=] { ServerApi::MoveBuildings({n, a}); }, 140019,
       R"({"moves":[{"building_id":32,"grid_x":10,"grid_y":20},{"building_id":31,"grid_x":4,"grid_y":7}]})", false},
      {"MoveBuildings", [] { ServerApi::MoveBuildings({}); }, 140019, R"({"moves":[]})", false},
      {"RemoveBuilding", [=] { ServerApi::RemoveBuilding(*a); }, 140012, R"({"building_id":31})", true},
      {"CollectResources", [=] { ServerApi::CollectResources(*a, collected, 1700000000000, 1700000360000, 4, 11); },
       140010,
       R"({"building_id":31,"res1":7,"res2":8,"res3":9,"last_collect_time":1700000000000,)"
       R"("collect_time":1700000360000,"timer_value":4,"row_value":11})",
       true},
  };

  // A batch has just gone: a command queued now waits for the interval unless urgent.
  net().Enqueue(Command(100001), false);
  Frame();
  ASSERT_TRUE(Flush());

  std::map<std::string, ServerRequestCallbackPtr> callbackOf;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    // The previous row left the wallet at its reply values, so it is set again before the call
    // records it.
    SetWallet(100, 200, 300, 40);
    c.call();
    // Held as a shared pointer because the row makes its call a second time below, after which
    // Last() is another message.
    std::shared_ptr<ServerRequest> message = Last();
    EXPECT_EQ(message->command, c.command);
    // Comparing the text also pins down the type of each value: a count sent as 7 instead of "7"
    // would fail.
    EXPECT_EQ(JsonCodec::Serialize(message->ToRequestObject().Get<JsonObject>().at("params")), c.params);
    auto* wallet = dynamic_cast<WalletCheckRequest*>(message.get());
    // Command 440003 is the odd one: its message is a WalletCheckRequest, yet the call records no
    // wallet and its reply must not correct one.
    ASSERT_EQ(wallet != nullptr, c.wallet || c.command == 440003);
    if (wallet) {
      EXPECT_EQ(ServerApi::Expected(*wallet), (c.wallet ? Amounts{100, 200, 300, 40} : Amounts{}));
    }

    // One callback per builder, the same on every run.
    ASSERT_TRUE(message->callback);
    // try_emplace keeps an entry that is already there, so the first row of a builder stores its
    // callback and later rows with the same name are compared with it.
    auto [known, added] = callbackOf.try_emplace(c.builder, message->callback);
    EXPECT_EQ(known->second, message->callback) << c.builder;
    c.call();
    EXPECT_EQ(Last()->callback, message->callback);

    // Not urgent: nothing goes before the batch interval.
    Frame();
    EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);

    // The reply: a wallet call takes the server's differing amounts; every
    // other call's reply changes nothing, whatever it carries.
    SetWallet(1, 1, 1, 1);
    if (wallet) SetReplyWallet(*wallet, {5, 6, 7, 8});
    message->Complete();
    EXPECT_EQ(Wallet(), (c.wallet ? Amounts{5, 6, 7, 8} : Amounts{1, 1, 1, 1}));
  }
  // The set drops equal pointers, so matching sizes prove that no two builders share a callback.
  // The two builders that share command 140006 are also compared directly.
  std::set<const ServerRequestCallback*> distinct;
  for (const auto& [builder, callback] : callbackOf) distinct.insert(callback.get());
  EXPECT_EQ(distinct.size(), callbackOf.size());
  EXPECT_NE(callbackOf["StartBuildingWork"], callbackOf["StartBuildingUpgrade"]);
  // The RemoveBuilding row does get its wallet corrected, but 5, 6, 7, 8 are all below the
  // recorded 100, 200, 300, 40, so there is no gain to show.
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(BaseServerValues::Instance().boostCount, 0);
}

// The gain is the server's amount minus the one recorded at the call, not the current one: premium
// 15 against a recorded 10 shows "+5", though the wallet holds 9 by then. Premium is looked at
// first, then resources 1, 3 and 2, and the first gain ends the search. With {120, 130, 140, 10}
// only "+20" appears.
TEST_F(ServerApiCallTest, ARemovalShowsTheFirstGainAboveZeroOnlyWhenTheWalletWasCorrected) {
  struct Case {
    const char* name;
    Amounts server;
    Amounts walletAfter;
    std::vector<int32_t> sounds;
    std::vector<std::pair<int32_t, std::string>> texts;  // kind, text
  };
  const Case cases[] = {
      {"premium gained", {300, 100, 100, 15}, {300, 100, 100, 15}, {88}, {{5, "+5"}}},
      {"resource 1 lost: no gain to show", {50, 100, 100, 10}, {50, 100, 100, 10}, {}, {}},
      {"as recorded: nothing", {100, 100, 100, 10}, {90, 90, 90, 9}, {}, {}},
      {"resource 1 before resource 3 and 2", {120, 130, 140, 10}, {120, 130, 140, 10}, {86}, {{1, "+20"}}},
      {"resource 3 before resource 2", {100, 130, 140, 9}, {100, 130, 140, 9}, {117}, {{3, "+40"}}},
      {"resource 2", {100, 101, 100, 10}, {100, 101, 100, 10}, {87}, {{2, "+1"}}},
  };
  BaseView::Instance().lastRemovedPosition = {1.5f, 0.0f, -2.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(100, 100, 100, 10);
    ServerApi::RemoveBuilding(*placed_);
    auto& message = LastAs<BuildingRemoveRequest>();
    SetWallet(90, 90, 90, 9);  // spent between the call and its reply
    SetReplyWallet(message, c.server);
    // Sounds and texts pile up over the rows, so only what was added after this point is compared.
    const size_t soundsBefore = Sounds().size();
    const size_t textsBefore = Texts().size();
    message.Complete();
    EXPECT_EQ(Wallet(), c.walletAfter);
    EXPECT_EQ(std::vector<int32_t>(Sounds().begin() + soundsBefore, Sounds().end()), c.sounds);
    // An assertion rather than an expectation, since the loop below indexes Texts() by the
    // expected count and would run past its end if a text were missing.
    ASSERT_EQ(Texts().size() - textsBefore, c.texts.size());
    for (size_t i = 0; i < c.texts.size(); ++i) {
      const FloatingTextRequest& shown = Texts()[textsBefore + i];
      EXPECT_EQ(shown.kind, c.texts[i].first);
      EXPECT_EQ(shown.text, c.texts[i].second);
      EXPECT_EQ(shown.x, 1.5f);
      EXPECT_EQ(shown.z, -2.0f);
    }
  }

  // Without the scene's sound player and labels the gain is simply not shown.
  SceneRefs::soundPlayer = {};
  SceneRefs::worldLabels = {};
  SetWallet(100, 100, 100, 10);
  ServerApi::RemoveBuilding(*placed_);
  auto& message = LastAs<BuildingRemoveRequest>();
  // A gain of 10 premium that has nowhere to appear; the wallet must still be corrected.
  SetReplyWallet(message, {100, 100, 100, 20});
  message.Complete();
  EXPECT_EQ(Wallet(), (Amounts{100, 100, 100, 20}));
}

// Result "1" takes 1800 s off the work. With 1801 s left, 1 s remains and the timer start moves
// back by 1800000 ms, from 5000000 to 3200000. With 1800 s left the work finishes: level 2, idle,
// and the timer start stays. The counter is stored whatever the result says, and keeps its value
// if the reply has none.
TEST_F(ServerApiCallTest, ABoostReplyShortensOrFinishesTheWork) {
  struct Case {
    const char* name;
    int32_t buildingId;
    int32_t remaining;
    const char* payload;
    // False when the reply can't be read. Then nothing of it is applied: the row with a numeric
    // result also carries a valid boost_count of "4", yet the counter stays at 7.
    bool read;
    int32_t levelAfter;
    int64_t timerAfter;
    int32_t remainingAfter;
    int32_t boostsAfter;
    int32_t stateBefore = Building::kStateWorking;
  };
  const Case cases[] = {
      {"1800 s left: finished", 31, 1800, R"({"result":"1","boost_count":"2"})", true, 2, 5000000, 0, 2},
      {"1801 s left: 1 s remains", 31, 1801, R"({"result":"1","boost_count":"1"})", true, 1, 3200000, 1, 1},
      {"result 0", 31, 1801, R"({"result":"0","boost_count":"3"})", true, 1, 5000000, 1801, 3},
      {"result 2", 31, 600, R"({"result":"2"})", true, 1, 5000000, 600, 7},
      {"only the counter", 31, 600, R"({"boost_count":"4"})", true, 1, 5000000, 600, 4},
      {"no such building", 99, 600, R"({"result":"1"})", true, 1, 5000000, 600, 7},
      {"a number where a text is due", 31, 600, R"({"result":1,"boost_count":"4"})", false, 1, 5000000, 600, 7},
      {"not an object", 31, 600, R"([1])", false, 1, 5000000, 600, 7},
      // The work ended on the client while the reply was on its way.
      {"an idle building", 31, 0, R"({"result":"1","boost_count":"2"})", true, 1, 5000000, 0, 2, Building::kStateIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A finished upgrade makes the building anew: it is looked up by id.
    placed_ = BaseView::Instance().FindBuildingById(31);
    ASSERT_NE(placed_, nullptr);
    // The first row leaves the building at level 2, so level, state, timer and remaining time are
    // all set again for each row.
    placed_->record()->level = 1;
    placed_->SetState(c.stateBefore);
    placed_->SetTimerStart(5000000);
    placed_->SetRemainingWorkSeconds(c.remaining);
    // No row's reply carries 7, so finding 7 afterwards means the counter was not written.
    BaseServerValues::Instance().boostCount = 7;
    ServerApi::RequestBuildingBoost(c.buildingId);
    ServerRequest& message = *Last();
    JsonObject element{{"code", JsonData(int64_t{0})}, {"data", JsonCodec::Deserialize(c.payload)}};
    // OnReply rather than Complete, so that the payload is read from JSON and a bad one can mark
    // the message as malformed.
    message.OnReply(element);
    EXPECT_EQ(message.malformed, !c.read);
    EXPECT_EQ(placed_->GetLevel(), c.levelAfter);
    // Level 2 marks the rows where the work finished, which also makes the building idle. In the
    // others the state must be as it was before the reply.
    EXPECT_EQ(placed_->GetState(), c.levelAfter == 2 ? Building::kStateIdle : c.stateBefore);
    EXPECT_EQ(placed_->GetTimerStart(), c.timerAfter);
    EXPECT_EQ(placed_->GetRemainingWorkSeconds(), c.remainingAfter);
    EXPECT_EQ(BaseServerValues::Instance().boostCount, c.boostsAfter);
  }
}

// Sends two upgrades through the real queue and the fake server: the first reply disagrees with
// the recorded wallet and overwrites it, the second agrees and leaves later spending alone.
TEST_F(ServerApiCallTest, ABuildingUpgradeEndToEnd) {
  // The server answers the first upgrade with its own wallet, the second with
  // exactly what the client had recorded.
  std::atomic<int> served{0};
  server_->SetReply(140006, [&served](const FakeGameServer::Command&) {
    const bool first = served++ == 0;
    return FakeGameServer::Element(0, WalletPayload(first ? Amounts{300, 100, 100, 15} : Amounts{300, 90, 100, 15}));
  });
  SetWallet(100, 100, 100, 10);

  ServerApi::StartBuildingUpgrade(*placed_);
  auto first = std::dynamic_pointer_cast<BuildingWorkStartRequest>(Last());
  EXPECT_TRUE(placed_->IsPending());
  SetWallet(80, 100, 100, 10);  // the player spends while the command is out
  // Upgrades are not urgent, so time has to pass before the batch can go out.
  Advance(0.5f);
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(first->answered);
  EXPECT_EQ(Wallet(), (Amounts{300, 100, 100, 15}));  // corrected: the premium differed
  EXPECT_FALSE(placed_->IsPending());

  // Exactly what the second reply will carry. The 50 spent after the call must survive, so the
  // wallet ends at 250 although the server says 300.
  SetWallet(300, 90, 100, 15);
  ServerApi::StartBuildingUpgrade(*placed_);
  auto second = std::dynamic_pointer_cast<BuildingWorkStartRequest>(Last());
  EXPECT_EQ(second->callback, first->callback);
  SetWallet(250, 90, 100, 15);
  Advance(0.5f);
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(second->answered);
  EXPECT_EQ(Wallet(), (Amounts{250, 90, 100, 15}));  // the server agreed with what was recorded

  const auto sent = server_->CommandsOf(140006);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"kind":2,"building_id":31,"type_id":9,"grid_x":4,"grid_y":7})");
  // Consecutive commands carry consecutive sequence numbers, even when they go out in separate
  // batches.
  EXPECT_EQ(sent[1].sequence, sent[0].sequence + 1);
}

// Without a reply there is no callback to clear the pending mark, so the drop itself has to do it;
// otherwise the building would stay pending.
TEST_F(ServerApiCallTest, ADroppedUpgradeClearsThePendingMarkAndLeavesTheWallet) {
  server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
  SetWallet(100, 100, 100, 10);
  ServerApi::StartBuildingUpgrade(*placed_);
  auto message = Last();
  EXPECT_TRUE(placed_->IsPending());
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_FALSE(placed_->IsPending());
  EXPECT_EQ(Wallet(), (Amounts{100, 100, 100, 10}));
}

// A waiting call of our own: the base building group has none.
int waitingReplies = 0;
void OnWaitingReply(ServerRequest&) { ++waitingReplies; }
using WaitingRemoval =
    ServerCall<"TestWaitingRemoval", BuildingRemoveRequest, CallTraits{.waiting = true},
               call::Reply<call::Apply<&OnWaitingReply>>>;

// The indicator must appear as soon as the call is made, before anything is sent, and go away on
// either outcome.
TEST_F(ServerApiCallTest, TheWaitIndicatorCoversAWaitingCallUntilItsReplyOrItsDrop) {
  waitingReplies = 0;
  auto send = [] {
    WaitingRemoval::Send([](auto& m) { m.buildingId = 31; });
  };
  server_->SetReply(140012, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, WalletPayload({1, 2, 3, 4}));
  });

  send();
  EXPECT_TRUE(WaitShown());
  Advance(0.5f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(waitingReplies, 1);
  EXPECT_FALSE(WaitShown());

  server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
  send();
  EXPECT_TRUE(WaitShown());
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  // Still 1 from the first half: a dropped call hides the indicator without running the reply
  // function.
  EXPECT_EQ(waitingReplies, 1);
  EXPECT_FALSE(WaitShown());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Follows the call all the way to the server, where the count 7 must arrive as the text "7". No
// reply is set for this command, and the fake server's own answer must not bring up an error box.
TEST_F(ServerApiCallTest, AnItemUseReachesTheServerWithTheUserAndACountAsText) {
  ServerApi::ReportItemCount("boost_a", 7);
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  const auto sent = server_->CommandsOf(340005);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"user_id":"user-1","item_key":"boost_a","item_count":"7"})");
  EXPECT_TRUE(boxes().empty()) << "an empty reply is all it needs";
}

}  // namespace
}  // namespace game
