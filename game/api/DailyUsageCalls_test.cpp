// The daily-limited offer calls against the fake game server: the counters
// reach the model once, and a use lowers them and settles the premium.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/TimedRewardModel.h"

namespace game {
namespace {

using testing::ApiTest;

class DailyUsageCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    DailyUsageModel::Instance().Reset();
  }
  void TearDown() override {
    DailyUsageModel::Instance().Reset();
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
  ServerApi::RequestDailyUsage();  // loaded: nothing more is sent
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(server_->CommandsOf(330001).size(), 1u);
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
    ServerApi::SpendDailyUse();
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
  EXPECT_EQ(reward.state, 3);  // lowered to the highest state
  EXPECT_EQ(reward.endTime, 4102444800);

  ServerApi::RequestTimedReward();
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(reward.state, 1);
  EXPECT_EQ(reward.endTime, 4102444900);
  EXPECT_GT(reward.GetRemainingSeconds(), 0);
  reward.MarkEarned();
  EXPECT_EQ(reward.state, 2);
  EXPECT_EQ(reward.GetRemainingSeconds(), 0);

  ServerApi::ClaimTimedReward();
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(reward.state, 3);
  EXPECT_EQ(Wallet()[3], 70);
  EXPECT_EQ(PlayerData::GetCappedPoints(), 8);
  reward.Reset();
}

}  // namespace
}  // namespace game
