// The store's calls against the fake game server through the real
// transport: the purchases and their wallet rules, unit production and
// storage, the store bonus and timed rewards, the timed bonus and its
// reward track; waiting calls dropped on the way leave no wait indicator.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/models/StoreBonusModel.h"
#include "game/models/StageRankingModel.h"
#include "game/core/GameClock.h"
#include "game/models/PlayerData.h"
#include "game/net/messages/store/StoreTimersRequest.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/UnitProductionModel.h"
#include "game/models/BuffModel.h"
#include "game/scene/WalletNotes_test.h"
#include "game/core/BuildConfig.h"
#include "game/models/PlayerWallet.h"
#include "game/models/ClanModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/base/BaseView.h"

namespace game {
namespace {

using testing::ApiTest;
using Amounts = WalletAmounts;
using Fault = FakeGameServer::Fault;

// Amounts go in as decimal strings, and the four keys are always present. A test that needs a
// reply with fewer keys, such as one holding only the premium, writes its object out by hand.
JsonObject WalletReply(int32_t r1, int32_t r2, int32_t r3, int32_t premium) {
  return {{"res1", std::to_string(r1)}, {"res2", std::to_string(r2)}, {"res3", std::to_string(r3)},
          {"premium", std::to_string(premium)}};
}

// Takes the object by value, so the caller's copy stays as it was and calls can be nested. A key
// already present is replaced, not doubled.
JsonObject With(JsonObject object, const std::string& key, JsonData value) {
  object.insert_or_assign(key, std::move(value));
  return object;
}

// The models and the grant switch are process-wide, so what one test leaves in them would reach
// the next. They are therefore reset both before and after each test.
class StoreCallTest : public ApiTest {
 protected:
  // The building timers are asked for by user number.
  StoreCallTest() { userId_ = "12"; }
  // The base fixture comes up first and goes down last, so the store's models are reset only while
  // that fixture stands.
  void SetUp() override {
    ApiTest::SetUp();
    ResetStore();
  }
  void TearDown() override {
    ResetStore();
    ApiTest::TearDown();
  }
  // Covers only the switch and these four models. The wallet, the player's data, the clan and the
  // production queues are not reset here, so a test that checks a change in those should set its
  // own starting value.
  static void ResetStore() {
    BuildConfig::ResourceGrantSwitch = false;
    StageRankingModel::Instance().Reset();
    BuffModel::Instance().Reset();
    StoreBonusModel::Instance().Reset();
    StateFlowMachine::Instance().Reset();
  }
  // Sends what is queued and answers it with the reply.
  void Answer(int32_t command, JsonObject reply) {
    // The call must already be queued when this runs, and the reply has to be scripted before the
    // exchange that fetches it.
    ScriptReply(command, JsonData(std::move(reply)));
    Exchange();
  }
};

// ---- purchases and wallet-settled calls ----

TEST_F(StoreCallTest, EachPurchaseSettlesTheWalletByItsRule) {
  // The members run in the order send, between, reply, wallet check, verify. The last two
  // functions are optional and are tested for null before they are called.
  struct Case {
    const char* name;
    std::function<void()> send;
    int32_t command;
    JsonObject reply;
    Amounts after;
    std::function<void()> between = nullptr;  // a local change before the reply
    std::function<void()> verify = nullptr;   // what else the reply changed
  };
  // Each case starts from 100, 200, 300, 40, and a checked reply is compared with the amounts
  // recorded at the send, not with the wallet at the reply. So a reply of 40 after a local change
  // to 35 leaves 35. The premium refresh works on the difference when the reply is higher: 50
  // against the recorded 40 is 10 more, and 35 + 10 gives 45. An amount of 999 or 777 in a reply
  // marks a resource 3 that must not be taken over.
  const std::vector<Case> cases = {
      {"work slot: a difference is taken, resource 3 kept", [] { ServerApi::BuyWorkSlot(3); }, 120005,
       WalletReply(150, 200, 999, 30), {150, 200, 300, 30}},
      {"work slot: a matching reply leaves a later local change", [] { ServerApi::BuyWorkSlot(3); }, 120005,
       WalletReply(100, 200, 300, 40), {100, 200, 300, 35}, [] { PlayerWallet::SetPremiumResource(35); }},
      {"timed boost: checked, resource 3 kept", [] { ServerApi::BuyTimedBoost(4); }, 210013,
       With(WalletReply(150, 210, 999, 30), "end_time", "777"), {150, 210, 300, 30}, nullptr,
       [] { EXPECT_EQ(PlayerData::BoostEndTime, 777); }},
      {"store offer: only the capped points differ", [] { ServerApi::BuyStoreOffer(1, 2, 3, 4, "p"); }, 130008,
       With(WalletReply(100, 200, 300, 40), "capped_points", "9"), {100, 200, 300, 40}, nullptr,
       [] { EXPECT_EQ(PlayerData::GetCappedPoints(), 9); }},
      {"paid action: resource 3 takes no part", [] { ServerApi::SubmitPaidAction(20, 7); }, 210016,
       WalletReply(100, 200, 777, 40), {100, 200, 300, 40}},
      {"id list: all four checked", [] { ServerApi::SubmitIdList({3}); }, 210018, WalletReply(1, 2, 3, 4),
       {1, 2, 3, 4}},
      {"missing amounts: set, whatever was expected",
       [] { ServerApi::BuyMissingAmounts(1, 0, 0, {}, 0); }, 130004, WalletReply(90, 190, 290, 20),
       {90, 190, 290, 20}},
      {"premium refresh: a higher premium adds its difference", [] { ServerApi::RequestPremiumRefresh(1); },
       130006, {{"premium", "50"}}, {100, 200, 300, 45}, [] { PlayerWallet::SetPremiumResource(35); }},
      {"premium refresh: the same premium adds 0", [] { ServerApi::RequestPremiumRefresh(1); }, 130006,
       {{"premium", "40"}}, {100, 200, 300, 35}, [] { PlayerWallet::SetPremiumResource(35); }},
      {"premium refresh: a lower premium is taken", [] { ServerApi::RequestPremiumRefresh(1); }, 130006,
       {{"premium", "12"}}, {100, 200, 300, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, because the case before has changed the wallet and the expected
    // amounts are worked out from these four.
    SetWallet(100, 200, 300, 40);
    // Differs from the 9 in the store offer's reply, so that case can only pass if the reply was
    // stored.
    PlayerData::SetCappedPoints(5);
    c.send();
    // Has to come after the send and before the answer: made earlier, the change would be part of
    // the recorded amounts and no case could tell the two apart.
    if (c.between) c.between();
    Answer(c.command, c.reply);
    EXPECT_EQ(Wallet(), c.after);
    EXPECT_FALSE(WaitShown());
    if (c.verify) c.verify();
  }
}

TEST_F(StoreCallTest, AWalletCheckReplyNotifiesOnceWithTheServersAmounts) {
  struct Case {
    const char* name;
    JsonObject reply;
    // The amounts of each notification in the order they came; an empty list means that none may
    // come.
    std::vector<Amounts> notes;
  };
  const Case cases[] = {
      {"all four differ", WalletReply(1, 2, 3, 4), {{1, 2, 3, 4}}},
      {"one differs: four amounts, one notification", WalletReply(100, 200, 300, 41), {{100, 200, 300, 41}}},
      {"as recorded: no change, no notification", WalletReply(100, 200, 300, 40), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(100, 200, 300, 40);
    // Created after SetWallet so that the setup's own change is not collected. In the last case
    // the wallet goes from 41 back to 40 in the setup, and still no notification is expected. A
    // new recorder for each case also keeps the earlier notes out.
    testing::WalletNotes notes;
    ServerApi::SubmitIdList({3});
    Answer(210018, c.reply);
    EXPECT_EQ(notes.seen, c.notes);
  }
}

// The completion captures a local by reference, which holds because the reply is handled inside
// Answer, before the test returns.
TEST_F(StoreCallTest, MissingAmountsRunTheCompletionBehindTheWaitIndicator) {
  bool completed = false;
  ServerApi::BuyMissingAmounts(0, 0, 0, [&] { completed = true; }, 4);
  // Checked before any exchange: the indicator goes up with the call itself, not when the request
  // leaves.
  EXPECT_TRUE(WaitShown());
  Answer(130004, WalletReply(1, 2, 3, 4));
  EXPECT_TRUE(completed);
  EXPECT_FALSE(WaitShown());
  // The text is compared exactly, so key order and quoting count: the amounts go as numbers, the
  // purchase number as a string.
  EXPECT_EQ(Params(130004), R"({"res1":0,"res2":0,"res3":0,"fourth_amount":4,"purchase_number":"0"})");
}

TEST_F(StoreCallTest, TheResourceGrantGoesOutOnlyBehindItsSwitch) {
  ServerApi::RequestResourceGrant(10000);
  // With the switch off the call is not even queued, so there is no reply to script for it.
  EXPECT_TRUE(net().commands().empty()) << "off as built";

  // ResetStore turns the switch off again in TearDown, even when an expectation below fails.
  BuildConfig::ResourceGrantSwitch = true;
  SetWallet(100, 200, 300, 40);
  ServerApi::RequestResourceGrant(10000);
  Answer(130005, With(WalletReply(1, 2, 3, 4), "counter_points", "70"));
  EXPECT_EQ(Params(130005), R"({"trade_amount":10000,"trade_rate":1000})");
  // Resource 3 stays at 300 although the reply says 3; the other three amounts are taken from the
  // reply.
  EXPECT_EQ(Wallet(), (Amounts{1, 2, 300, 4}));
  EXPECT_EQ(PlayerData::GetCounterPoints(), 70);
}

// The gains are added to what is there, which is why each value starts above zero: experience 10 +
// 7 = 17 from clan_amount, score 5 + 6 = 11 from gain2, and counter points 1 + 8 = 9 from gain4.
TEST_F(StoreCallTest, TheDailyRewardFillsThePlayerAndTheClan) {
  ClanModel& clans = ClanModel::Instance();
  clans.inClan = true;
  clans.ownClan.experience = 10;
  PlayerData::SetScore(5);
  PlayerData::SetCounterPoints(1);
  ServerApi::ClaimDailyReward();
  EXPECT_TRUE(WaitShown());
  JsonObject reply = WalletReply(1, 2, 3, 4);
  // gain1 and gain3 are 0 here, so the wallet expected below is exactly the four amounts of the
  // reply.
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"clan_amount", "7"}, {"gain1", "0"}, {"gain2", "6"}, {"gain3", "0"}, {"gain4", "8"}, {"time", "1000"}}) {
    reply.insert_or_assign(key, JsonData(value));
  }
  Answer(240002, reply);
  EXPECT_EQ(Params(240002), R"({"step":"1"})");
  EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, 4}));
  EXPECT_EQ(clans.ownClan.experience, 17);
  EXPECT_EQ(PlayerData::GetScore(), 11);
  EXPECT_EQ(PlayerData::GetCounterPoints(), 9);
  const PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  EXPECT_EQ(gift.claimedCount, 1);
  // The reply's time is stored multiplied by 1000: 1000 becomes 1000000.
  EXPECT_EQ(gift.endTime, 1000000);
  EXPECT_TRUE(gift.active);
  EXPECT_FALSE(WaitShown());
}

TEST_F(StoreCallTest, TheRankingRepliesFillTheirModelAndTheClaimSetsThePremium) {
  StageRankingModel& model = StageRankingModel::Instance();
  // The part that is the same in every ranking row. Numbers are sent as strings here too.
  const std::string entry =
      R"("nickname":"n","avatar":"a","level":"1","defeated":"0","clan_id":"0","clan_name":"",)"
      R"("clan_badge":"","user_id":"u")";
  // Only the position and the stage vary. The stage goes out as best_level, the value the
  // threshold is later taken from.
  const auto rankedAt = [&](int32_t position, int32_t stage) {
    return "{\"position\":\"" + std::to_string(position) + "\",\"best_level\":\"" + std::to_string(stage) +
           "\",\"rank_value1\":\"99\"," + entry + "}";
  };
  model.RequestList();
  ScriptReply(280001, JsonCodec::Deserialize("[" + rankedAt(1, 30) + "," + rankedAt(2, 12) + "]"));
  Exchange();
  EXPECT_TRUE(model.listReceived);
  EXPECT_FALSE(model.IsComplete()) << "the status is still out";
  ASSERT_EQ(model.rankingEntries.size(), 2u);
  EXPECT_EQ(model.rankingThreshold, 12) << "the stage of the last entry";

  // A second list replaces the first; an empty one keeps the threshold.
  model.RequestList();
  // The flag falls as soon as the list is asked for, so the old entries do not count as a fresh
  // list while the reply is out.
  EXPECT_FALSE(model.listReceived);
  ScriptReply(280001, JsonCodec::Deserialize("[" + rankedAt(5, 8) + "]"));
  Exchange();
  ASSERT_EQ(model.rankingEntries.size(), 1u);
  EXPECT_EQ(model.rankingEntries[0].position, 5);
  EXPECT_EQ(model.rankingThreshold, 8);
  model.RequestList();
  ScriptReply(280001, JsonCodec::Deserialize("[]"));
  Exchange();
  EXPECT_TRUE(model.listReceived);
  EXPECT_TRUE(model.rankingEntries.empty());
  EXPECT_EQ(model.rankingThreshold, 8);

  model.RequestStatus();
  EXPECT_FALSE(model.statusReceived);
  // The end time is larger than 32 bits can hold, so a narrower field or parse on the way would
  // fail the check below. With the list already in, this reply is the last part IsComplete needs.
  Answer(280016, {{"position", "3"}, {"reward_premium", "12"}, {"end_time", "5000000000"}});
  EXPECT_TRUE(model.IsComplete());
  EXPECT_EQ(model.statusRank, 3);
  EXPECT_EQ(model.statusState, 12);
  EXPECT_EQ(model.statusEndTime, 5000000000);
  // The seconds left are not cut off at 0: an end 40 seconds ago gives a negative number, and
  // callers have to expect that.
  model.statusEndTime = GameClock::NowSeconds() - 40;
  EXPECT_LT(model.GetSecondsLeft(), 0) << "past the end";

  SetWallet(1, 2, 3, 4);
  ServerApi::ClaimPremium();
  Answer(280017, {{"premium", "77"}});
  EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, 77}));
}

// ---- unit production and storage ----

TEST_F(StoreCallTest, QueueRepliesOfResultOneChangeTheQueues) {
  // The queues are kept under their number, starting at 1. Each entry is a string of troop type
  // and count, so three of type 5 read 5_3.
  UnitProductionModel& model = UnitProductionModel::Instance();
  struct Case {
    const char* name;
    std::function<void()> send;
    int32_t command;
    int32_t result;
    size_t queuesBefore;
    size_t queuesAfter;
    std::vector<std::string> queueTwo;  // what queue 2 holds afterwards
  };
  // Only a result of 1 changes anything. An unlock adds an empty queue under the next number, so
  // one queue becomes queues 1 and 2. A save replaces the whole list of its queue but never
  // creates one: saving to queue 4 while two are held leaves both the count and queue 2 alone.
  const std::vector<Case> cases = {
      {"an unlock adds the next queue", [] { ServerApi::UnlockProductionQueue(); }, 150012, 1, 1, 2, {}},
      {"an unlock past three queues adds one too", [] { ServerApi::UnlockProductionQueue(); }, 150012, 1, 3, 4,
       {"old"}},
      {"a refused unlock adds none", [] { ServerApi::UnlockProductionQueue(); }, 150012, 0, 2, 2, {"old"}},
      {"a save replaces the queue's entries",
       [] { ServerApi::SaveProductionQueue(2, {{TroopTypeOf(5), 3}, {TroopTypeOf(7), 1}}); }, 150013, 1, 2, 2,
       {"5_3", "7_1"}},
      {"a refused save keeps them", [] { ServerApi::SaveProductionQueue(2, {{TroopTypeOf(5), 3}}); }, 150013, 0, 2, 2,
       {"old"}},
      {"a save for a queue not held changes none", [] { ServerApi::SaveProductionQueue(4, {{TroopTypeOf(5), 3}}); },
       150013, 1, 2, 2, {"old"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model.savedCompositions.clear();
    // Keys 1 to queuesBefore are filled, each with the marker "old", so an untouched queue can be
    // told from a replaced or newly added one.
    for (size_t i = 1; i <= c.queuesBefore; ++i) {
      model.savedCompositions.insert_or_assign(static_cast<int32_t>(i), std::vector<std::string>{"old"});
    }
    c.send();
    Answer(c.command, {{"result", JsonData(c.result)}});
    EXPECT_EQ(model.savedCompositions.size(), c.queuesAfter);
    const std::vector<std::string>* two = model.savedCompositions.find(2);
    // The lookup gives null for a queue that is not held. Every case must therefore end with queue
    // 2 present; in the first one it is the unlock that adds it.
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(*two, c.queueTwo);
  }
}

TEST_F(StoreCallTest, APremiumFinishGoesByTheBuildingsKindAndAlwaysSettlesTheWallet) {
  struct Case {
    const char* name;
    int32_t buildingId;
    int32_t kind;  // -1: the base does not hold the building
    int32_t command;
  };
  // Kind 3 has a command of its own. Any other kind tried here, and a building that is not found,
  // goes out under 150006.
  const std::vector<Case> cases = {
      {"kind 3", 9, 3, 140035},
      {"another kind", 8, 2, 150006},
      {"a building the base does not hold", 7, -1, 150006},
  };
  // A finish is followed by requests for the buildings and the production. Their replies are in
  // place before the first case sends anything.
  ScriptReply(140036, JsonList{});
  ScriptReply(150007, JsonList{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves the base with this case's building only, or with none when the kind is -1.
    BaseView::Instance().Reset();
    if (c.kind >= 0) {
      auto record = std::make_shared<MapObjectData>();
      record->id = c.buildingId;
      record->typeId = 12;
      record->kind = static_cast<BuildingKind>(c.kind);
      record->level = 1;
      record->cell = {4, 7};
      record->footprint = {3, 3};
      ASSERT_NE(BaseView::Instance().CreateBuildingObject(record), nullptr);
    }
    SetWallet(100, 200, 300, 40);
    // The server's record of commands grows over the cases, so only the increase counts. This one
    // number serves for both follow-ups, which works because each case sends one of each and the
    // two counts stay equal.
    const size_t timersAsked = server_->CommandsOf(140036).size();
    ServerApi::FinishWithPremium(c.buildingId, 30);
    Answer(c.command, WalletReply(1, 2, 3, 4));
    EXPECT_EQ(Params(c.command),
              R"({"building_id":")" + std::to_string(c.buildingId) + R"(","premium":"30","mode":"1"})");
    EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, 4}));
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(server_->CommandsOf(140036).size(), timersAsked + 1) << "the buildings are asked for again";
    EXPECT_EQ(server_->CommandsOf(150007).size(), timersAsked + 1) << "and the production";
  }
}

TEST_F(StoreCallTest, StateAndGrantRepliesReachTheWalletAndTheArmy) {
  SetWallet(100, 200, 300, 40);
  ServerApi::RequestProductionState();
  Answer(150009, WalletReply(5, 6, 7, 8));
  EXPECT_EQ(Wallet(), (Amounts{5, 6, 7, 8}));

  // The army is shared between tests, so the count is taken first and only the gain of 6 is
  // checked.
  const int32_t before = UnitStatsModel::Instance().GetUnitCount(TroopType{1});
  ServerApi::GrantUnits(1, 6);
  ScriptReply(150005, JsonCodec::Deserialize(R"([{"1":"6"},{"2":"0"}])"));
  Exchange();
  EXPECT_EQ(UnitStatsModel::Instance().GetUnitCount(TroopType{1}), before + 6);
  EXPECT_EQ(UnitStatsModel::Instance().GetUnitCount(TroopType{2}), 0);
}

// ---- store bonus and timed rewards ----

// The percentages reach the screens' step as hundredths, the tenth key
// among them; the HUD draws its badge and marker from them.
TEST_F(StoreCallTest, TheStorePercentagesReachTheScreensStepAsHundredths) {
  // Static, so the step below can reach it without a capture. It therefore outlives the test and
  // has to be emptied first in case the test runs again.
  static std::vector<std::array<double, 10>> handed;
  handed.clear();
  ServerApi::SetScreenStep("RequestStoreBonuses", "StoreCallTest", [](ServerRequest& message) {
    // The cast relies on this step being handed a StoreTimersRequest. The percentages are copied
    // out because the message is not kept.
    handed.push_back(static_cast<StoreTimersRequest&>(message).percents);
  });
  ServerApi::RequestStoreBonuses();
  // percent1 at 0.1 becomes 10.0 at index 0, percent4 at 0.2 becomes 20.0 at index 3, and
  // percent10 at 0.5 becomes 50.0 at index 9. The keys left out must come through as 0.
  Answer(250008, {{"percent1", "0.1"}, {"percent4", "0.2"}, {"percent10", "0.5"}});
  // The step is replaced by an empty one before the first assertion that could leave the test, or
  // later tests would still run the recorder.
  ServerApi::SetScreenStep("RequestStoreBonuses", "StoreCallTest", {});
  ASSERT_EQ(handed.size(), 1u);
  const std::array<double, 10> expected{10.0, 0.0, 0.0, 20.0, 0.0, 0.0, 0.0, 0.0, 0.0, 50.0};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(handed[0][i], expected[i]) << i;
}

TEST_F(StoreCallTest, ARunningStoreBonusAsksForItsPercentagesAndClaimsSetThePremium) {
  StoreBonusModel& model = StoreBonusModel::Instance();
  const int64_t now = GameClock::NowSeconds();
  ServerApi::RequestStoreBonusStatus();
  Answer(290007, {{"status", "1"}, {"end_time", std::to_string(now)}, {"value", "2"}, {"package_id", "5"}});
  EXPECT_EQ(model.state, StoreBonusState::Running);
  // Gives a follow-up request the chance to go out; without this exchange the empty list below
  // would prove nothing.
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(250008).empty()) << "less than a second left";

  // Scripted ahead of the status call, since the status reply itself triggers this request and the
  // next exchange fetches its answer.
  ScriptReply(250008, JsonObject{{"percent1", "0.25"}, {"percent9", "0.5"}});
  ServerApi::RequestStoreBonusStatus();
  Answer(290007, {{"status", "1"}, {"end_time", std::to_string(now + 3600)}, {"value", "2"}, {"package_id", "5"}});
  Exchange();
  EXPECT_EQ(server_->CommandsOf(250008).size(), 1u);
  // The factors' keys do not follow the numbers in the reply's names: percent1 is found under key
  // 2 and percent9 under key 8, both times 100.
  const float* key2 = model.factors.find(2);
  const float* key8 = model.factors.find(8);
  ASSERT_NE(key2, nullptr);
  ASSERT_NE(key8, nullptr);
  EXPECT_FLOAT_EQ(*key2, 25.0f);
  EXPECT_FLOAT_EQ(*key8, 50.0f);

  SetWallet(1, 2, 3, 4);
  ServerApi::ClaimStoreBonus();
  Answer(290008, {{"premium", "60"}});
  EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, 60}));
  EXPECT_EQ(model.state, StoreBonusState::Closed);

  ServerApi::ClaimOneTimeReward(1);
  Answer(290003, {{"premium", "70"}});
  EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, 70}));
  EXPECT_TRUE(PlayerData::OneTimeRewardClaimed);
}

TEST_F(StoreCallTest, AnAcceptedCouponWithoutABoostKeepsTheBoostEnd) {
  PlayerData::BoostEndTime = 500;
  PlayerData::GetInfo().workerCount = 2;
  ServerApi::RedeemCouponCode("CODE");
  // Resource 3 is taken from redeem_res3, so the wallet shows 3 and not the 0 under res3. The
  // reply carries no boost end, so the 500 set above must survive.
  Answer(290006, With(With(With(WalletReply(1, 2, 0, 4), "redeem_res3", "3"), "status", "0"), "redeem_value1", "3"));
  EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, 4}));
  EXPECT_EQ(PlayerData::GetInfo().workerCount, 3);
  EXPECT_EQ(PlayerData::BoostEndTime, 500);
}

// ---- timed bonus and reward track ----

TEST_F(StoreCallTest, TheRewardTrackResetsTheModelFirstAndItsReplySetsTheTiers) {
  BuffModel& model = BuffModel::Instance();
  // One entry in each container, so that the reset can be seen. It happens inside the call, before
  // any reply.
  model.buffs[7] = BuffModel::TimedBuff{};
  model.buffEntries.push_back({});
  ServerApi::RequestRewardTrack();
  EXPECT_TRUE(model.buffs.empty()) << "reset before the request goes";
  EXPECT_TRUE(model.buffEntries.empty());
  EXPECT_TRUE(WaitShown());
  // The thresholds as created (a constants table another test loaded would set its own).
  model.thresholds = {20, 50, 100};
  // With progress 60 the thresholds 20 and 50 are reached and 100 is not. The first tier has a
  // nonzero buff id and becomes 2, the second is reached but has 0 and becomes 1, and the third
  // stays 0.
  Answer(350001, {{"first_number", "60"}, {"buff_ids", JsonList{JsonData(1), JsonData(0), JsonData(0)}}});
  EXPECT_EQ(model.progress, 60);
  EXPECT_EQ(model.rewardStates, (std::array<int32_t, 3>{2, 1, 0}));
  EXPECT_FALSE(WaitShown());
}

TEST_F(StoreCallTest, TheBuffStateKeepsItsCountersAndAsksForTheAnnouncement) {
  BuffModel& model = BuffModel::Instance();
  ServerApi::RequestBuffState(0, 0);
  Answer(350000, {{"buff_counter1", "-5"}, {"buff_counter5", JsonData(1)}, {"buff_counter6", JsonData(300)}});
  EXPECT_EQ(model.pendingCount, 0) << "a negative badge count is 0";
  EXPECT_EQ(model.timedBonusActive, 1);
  EXPECT_EQ(model.timedBonusSeconds, 300);
  // The announcement request is queued by the reply just handled, so it takes another exchange to
  // reach the server.
  Exchange();
  EXPECT_EQ(server_->CommandsOf(120016).size(), 1u) << "the reply asks for the announcement";

  struct Case {
    const char* name;
    JsonObject reply;
    bool shownBefore;
    bool shownAfter;
    bool tickerUp;
  };
  // The order matters, because each case builds on the text the one before left: the second is
  // only "the same text" since the first stored "new".
  const std::vector<Case> cases = {
      {"a new text re-arms it", {{"status", JsonData(-1)}, {"hud_notice", "new"}}, true, false, true},
      {"the same text leaves it shown", {{"status", JsonData(-1)}, {"hud_notice", "new"}}, true, true, true},
      {"another result re-arms it", {{"status", JsonData(0)}}, true, false, false},
      {"an empty notice puts no ticker up", {{"status", JsonData(-1)}, {"hud_notice", ""}}, true, false, false},
      {"a notice again", {{"status", JsonData(-1)}, {"hud_notice", "new"}}, false, false, true},
  };
  // Must differ from the first case's notice, or that case would count as an unchanged text.
  PlayerData::announcementText = "old";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData::announcementShown = c.shownBefore;
    ServerApi::RequestAnnouncement();
    Answer(120016, c.reply);
    EXPECT_EQ(PlayerData::announcementShown, c.shownAfter);
    // The ticker scrolls the announcement while the server keeps one up.
    EXPECT_EQ(PlayerData::announcementOn, c.tickerUp);
    EXPECT_EQ(PlayerData::tickerOn, c.tickerUp);
  }
  EXPECT_EQ(PlayerData::announcementText, "new");
}

TEST_F(StoreCallTest, ATierClaimHandsItsRewardsToTheSummaryAndAnEmptyOneShowsNothing) {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  ServerApi::ClaimTrackTier(2);
  Answer(350004, {{"rewards", JsonList{}}});
  EXPECT_FALSE(machine.pendingRewards);
  EXPECT_FALSE(WaitShown());

  ServerApi::ClaimTrackTier(3);
  Answer(350004, {{"rewards", JsonList{JsonObject{{"reward_id", "13"}, {"amount", JsonData(50)}}}}});
  // Stops the test here if nothing is pending, since the next lines dereference it. The tag
  // checked last is the tier number given to the claim.
  ASSERT_TRUE(machine.pendingRewards);
  EXPECT_EQ(machine.pendingRewards->rewards.size(), 1u);
  EXPECT_EQ(machine.pendingRewards->batchMode, 1);
  EXPECT_EQ(machine.pendingRewardTag, 3);
}

// ---- dropped calls ----

struct DropCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
  // underscores. The send is a plain function pointer, so its lambda cannot capture anything.
  const char* name;
  void (*send)();
};

class StoreDropTest : public StoreCallTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(StoreDropTest, ADroppedWaitingCallLeavesNoWaitIndicator) {
  // The fault has to be set before the call is sent, or the first batch could still be answered
  // normally.
  server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
  GetParam().send();
  // Held on to here so that its dropped flag can still be read once the transport has given up on
  // it.
  auto message = Last();
  EXPECT_TRUE(WaitShown());
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_FALSE(WaitShown());
}

// A call belongs in this list only if it raises the wait indicator when sent, because the test
// checks that before the fault takes effect.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreDropTest,
    ::testing::Values(DropCase{"MissingAmounts", [] { ServerApi::BuyMissingAmounts(1, 0, 0, {}, 0); }},
                      DropCase{"DailyReward", [] { ServerApi::ClaimDailyReward(); }},
                      DropCase{"ResetNotice", [] { ServerApi::RequestResetNotice(); }},
                      DropCase{"RewardTrack", [] { ServerApi::RequestRewardTrack(); }},
                      DropCase{"TrackItem", [] { ServerApi::BuyTrackItem(5, 0); }},
                      DropCase{"TrackTier", [] { ServerApi::ClaimTrackTier(1); }}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
