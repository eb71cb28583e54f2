// The daily-limited offer calls against the fake game server: the counters
// reach the model once, a use lowers them and settles the premium, and the
// gift action settles the uses and tells the model's listeners.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/ClientSession.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/core/BuildConfig.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/TimedRewardModel.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

class DailyUsageCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  void Reply(int32_t command, JsonObject payload) {
    server_->SetReply(command,
                      [payload](const FakeGameServer::Command&) { return FakeGameServer::Element(0, payload); });
  }
  static DailyUsageModel& model() { return DailyUsageModel::Instance(); }
};

TEST_F(DailyUsageCallTest, TheCountersLoadTheModelOnce) {
  Reply(330001, JsonObject{{"daily_limit", "5"}, {"daily_used", "2"}, {"daily_third", "1"}});
  ServerApi::RequestDailyUsage();
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([] { return model().usageLoaded; }));
  EXPECT_EQ(model().dailyLimit, 5);
  EXPECT_EQ(model().dailyRemaining, 3);
  EXPECT_EQ(model().dailyExtra, 1);
  model().RequestGiftStateOnce();  // loaded: nothing more is sent
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(server_->CommandsOf(330001).size(), 1u);
  // A refresh always asks, and the counters count as not loaded until the reply.
  model().RefreshGiftState();
  EXPECT_FALSE(model().usageLoaded);
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(server_->CommandsOf(330001).size(), 2u);
  EXPECT_TRUE(model().usageLoaded);
}

// The pending action text picks one of the three actions; the gift action
// clamps a count that went below 0, the double action asks 440002, and its
// reply doubles the last battle's loot only with result 1 (resource 3 too,
// never the premium), and only in the main scene.
TEST_F(DailyUsageCallTest, TheDoubleActionAddsTheLastLootAgainWhenGranted) {
  const struct {
    const char* name;
    const char* result;
    int32_t scene;
    int32_t leftAfter;
    std::array<int32_t, 4> walletAfter;
  } cases[] = {
      {"granted", "1", 2, 1, {110, 220, 330, 40}},
      {"refused", "0", 2, 2, {100, 200, 300, 40}},
      {"granted outside the main scene", "1", 3, 1, {100, 200, 300, 40}},
  };
  auto& counters = GameFlowController::Instance().BattleRecordForTesting().counters;
  counters[14] = 10;
  counters[15] = 20;
  counters[16] = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneSwitcher::Instance().SetCurrentScene(c.scene);
    SetWallet(100, 200, 300, 40);
    model().freeUseCount = 2;
    Reply(440002, JsonObject{{"result", c.result}});
    const size_t before = server_->CommandsOf(440002).size();
    model().pendingAction = std::string(DailyUsageModel::ActionTexts()[2]);
    model().DispatchPendingAction();
    Advance(1.0f);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(server_->CommandsOf(440002).size(), before + 1);
    EXPECT_EQ(model().freeUseCount, c.leftAfter);
    EXPECT_EQ(Wallet(), c.walletAfter);
  }
}

TEST_F(DailyUsageCallTest, OnlyTheActionTextsRunAnAction) {
  const struct {
    const char* name;
    std::string text;
    size_t doubles;
    int32_t giftsAfter;
  } cases[] = {
      {"gift clamps", std::string(DailyUsageModel::ActionTexts()[0]), 0, 0},
      {"unknown text", "offer_none", 0, -1},
      {"no text", "", 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model().dailyRemaining = -1;
    model().pendingAction = c.text;
    model().DispatchPendingAction();
    Advance(1.0f);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(server_->CommandsOf(440002).size(), c.doubles);
    EXPECT_EQ(model().dailyRemaining, c.giftsAfter);
    EXPECT_EQ(model().pendingAction, c.text);  // the text stays
  }
}

// The gift action of a watched video settles the uses left and tells the
// model's listeners (the open catalogue shows its reward part).
TEST_F(DailyUsageCallTest, TheGiftActionSettlesTheUsesAndTellsTheListeners) {
  int told = 0;
  const int64_t handle = DailyUsageModel::AddListener([&](DailyUsageModel::Change change) {
    if (change == DailyUsageModel::Change::GiftReady) ++told;
  });
  for (int32_t before : {-1, 2}) {
    SCOPED_TRACE(before);
    told = 0;
    model().dailyRemaining = before;
    model().OnGiftAction();
    EXPECT_EQ(model().dailyRemaining, before < 0 ? 0 : before);
    EXPECT_EQ(told, 1);
  }
  DailyUsageModel::RemoveListener(handle);
}

TEST(DailyUsageModelTest, TheDailyRunStatusSetsTheDoublingsLeft) {
  const struct {
    int32_t limit, used, left;
  } cases[] = {{5, 2, 3}, {3, 4, -1}, {0, 0, 0}};
  DailyUsageModel& model = DailyUsageModel::Instance();
  for (const auto& c : cases) {
    model.ApplyDoublingCounts(c.limit, c.used);
    EXPECT_EQ(model.freeUseLimit, c.limit);
    EXPECT_EQ(model.freeUseCount, c.left) << c.limit << " " << c.used;
  }
  model.Reset();
}

TEST_F(DailyUsageCallTest, AUseLowersTheRemainingUsesAndSettlesThePremium) {
  const struct {
    const char* name;
    JsonObject reply;
    int32_t remainingBefore, remainingAfter, premiumAfter;
  } cases[] = {
      {"with the premium", JsonObject{{"premium", "12"}}, 2, 1, 12},
      {"without it the wallet stays", JsonObject{}, 2, 1, 40},
      {"never below 0", JsonObject{{"premium", "3"}}, 0, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(1, 2, 3, 40);
    model().dailyRemaining = c.remainingBefore;
    Reply(330002, c.reply);
    PopupManager::Instance().ShowWaitIndicator();  // as the hub screen does
    ServerApi::UseDailyAction();
    EXPECT_TRUE(WaitShown());
    Advance(1.0f);  // the batch interval since the previous case
    ASSERT_TRUE(Flush());
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(model().dailyRemaining, c.remainingAfter);
    EXPECT_EQ(Wallet()[3], c.premiumAfter);
  }
}

// The timed reward's three replies move the model through its states; an end
// time past 2038 keeps its value.
TEST_F(DailyUsageCallTest, TheTimedRewardRepliesMoveItsModel) {
  TimedRewardModel& reward = TimedRewardModel::Instance();
  reward.Reset();
  Reply(290001, JsonObject{{"status", "5"}, {"end_time", "4102444800"}});
  Reply(290000, JsonObject{{"end_time", "4102444900"}});
  Reply(290002, JsonObject{{"premium", "70"}, {"capped_points", "8"}});
  SetWallet(1, 2, 3, 40);

  ServerApi::RequestTimedRewardState();
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(reward.state, TimedRewardState::Claimed);  // lowered to the highest state
  EXPECT_EQ(reward.endTime, 4102444800);

  ServerApi::RequestTimedReward();
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(reward.state, TimedRewardState::Running);
  EXPECT_EQ(reward.endTime, 4102444900);
  EXPECT_GT(reward.GetRemainingSeconds(), 0);
  reward.MarkEarned();
  EXPECT_EQ(reward.state, TimedRewardState::Earned);
  EXPECT_EQ(reward.GetRemainingSeconds(), 0);

  ServerApi::ClaimTimedReward();
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(reward.state, TimedRewardState::Claimed);
  EXPECT_EQ(Wallet()[3], 70);
  EXPECT_EQ(PlayerData::GetCappedPoints(), 8);
  reward.Reset();
}

// A status reply in state 0 starts the offer only for a player past the
// tutorial at rank tier 4 or more, and not while the build skips the tutorial.
TEST_F(DailyUsageCallTest, TheStatusReplyStartsTheOfferOnlyWhenThePlayerQualifies) {
  const struct {
    const char* name;
    int32_t status, tier;
    bool tutorialDone, skipSwitch;
    size_t starts;
    TimedRewardState stateAfter;
  } cases[] = {
      {"qualifies", 0, 4, true, false, 1, TimedRewardState::Running},
      {"rank tier 3", 0, 3, true, false, 0, TimedRewardState::NotStarted},
      {"during the tutorial", 0, 5, false, false, 0, TimedRewardState::NotStarted},
      {"tutorial skipped by the build", 0, 5, false, true, 0, TimedRewardState::NotStarted},
      {"already running", 1, 5, true, false, 0, TimedRewardState::Running},
      {"already claimed", 3, 5, true, false, 0, TimedRewardState::Claimed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    TimedRewardModel::Instance().Reset();
    TutorialManager::Instance().SetDone(c.tutorialDone);
    BuildConfig::SkipTutorial = c.skipSwitch;
    PlayerData::SetRankTier(c.tier);
    const size_t startsBefore = server_->CommandsOf(290000).size();
    Reply(290001, JsonObject{{"status", std::to_string(c.status)}, {"end_time", "4102444800"}});
    Reply(290000, JsonObject{{"end_time", "4102444900"}});
    ServerApi::RequestTimedRewardState();
    Advance(1.0f);
    ASSERT_TRUE(Flush());
    Advance(1.0f);  // a start request goes out with the next batch
    ASSERT_TRUE(Flush());
    EXPECT_EQ(server_->CommandsOf(290000).size() - startsBefore, c.starts);
    EXPECT_EQ(TimedRewardModel::Instance().state, c.stateAfter);
  }
  BuildConfig::SkipTutorial = false;
  TimedRewardModel::Instance().Reset();
}

}  // namespace
}  // namespace game
