// The rank calls against the fake game server: the status and the reward
// claim through the real transport.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/ClientSession.h"
#include "game/models/PlayerData.h"
#include "game/models/RankModel.h"
#include "game/json/JsonCodec.h"

namespace game {
namespace {

using testing::ApiTest;
using Amounts = WalletAmounts;

// The session restarts around each test matter for the refused replies: those tests expect
// PlayerData's static values to be 0, which fails if the 1234 or the 4 points stored by another
// test are still there.
class RankCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
};

TEST_F(RankCallTest, TheStatusReachesTheModelAndTheEndTimesAreTruncated) {
  // The fields arrive as text. Both end times are cut towards zero, so "1234.9" becomes 1234 and
  // "-0.5" becomes 0, where rounding down would give -1. The season time keeps its fraction.
  server_->SetReply(300001, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"rank_display", "7"},
                                                 {"rank_points", "1200"},
                                                 {"rank_shown_points", "900"},
                                                 {"rank_season_left", "3600.5"},
                                                 {"rank_period_end", "1234.9"},
                                                 {"timed_pass_end", "-0.5"}});
  });
  RankModel::RequestStatus();
  ASSERT_TRUE(Flush());  // urgent: no batch interval to wait for
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(300001).at(0).params), "{}");
  const RankModel& model = RankModel::Instance();
  EXPECT_EQ(model.Points, 1200);
  EXPECT_EQ(model.ShownPoints, 900);
  EXPECT_FLOAT_EQ(model.SeasonSecondsLeft, 3600.5f);
  EXPECT_EQ(PlayerData::GetRankPeriodEnd(), 1234);
  EXPECT_EQ(PlayerData::GetTimedPassEnd(), 0);
}

TEST_F(RankCallTest, AStatusWithoutPointsIsRefused) {
  // Has the period end but neither of the two point fields. The 50 must not reach PlayerData, so
  // an incomplete status is refused before that value is stored.
  server_->SetReply(300001, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"rank_display", "7"}, {"rank_period_end", "50"}});
  });
  RankModel::RequestStatus();
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  // The server's element said 0, so this code comes from the client's own reading of the reply.
  EXPECT_EQ(message->resultCode, 401);
  EXPECT_EQ(PlayerData::GetRankPeriodEnd(), 0);
}

TEST_F(RankCallTest, TheClaimSetsTheResourcesAndPointsButNeverThePremium) {
  server_->SetReply(300002, [](const FakeGameServer::Command&) {
    // The amounts are new totals and not gains: 100 with a reward of 50 comes back as 150, which
    // adding would turn into 250. The 999 is there to be ignored; the wallet keeps its premium of
    // 40.
    return FakeGameServer::Element(0, JsonObject{{"res1", "150"},
                                                 {"res2", "200"},
                                                 {"res3", "310"},
                                                 {"capped_points", "4"},
                                                 {"counter_points", "60"},
                                                 {"premium", "999"}});
  });
  SetWallet(100, 200, 300, 40);
  RankModel& model = RankModel::Instance();
  // The order is that of the parameters sent: the three resources, the capped points, the counter
  // points. A reward of 0 is still sent.
  model.RewardAmounts = {50, 0, 10, 4, 60};
  model.ClaimRewards();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(300002).at(0).params),
            R"({"res1":50,"res2":0,"res3":10,"capped_points":4,"counter_points":60})");
  EXPECT_EQ(Wallet(), (Amounts{150, 200, 310, 40}));
  EXPECT_EQ(PlayerData::GetCappedPoints(), 4);
  EXPECT_EQ(PlayerData::GetCounterPoints(), 60);
}

TEST_F(RankCallTest, AClaimReplyWithoutTheCounterPointsChangesNothing) {
  server_->SetReply(300002, [](const FakeGameServer::Command&) {
    // Everything but the counter points is present and valid. The claim is applied whole or not at
    // all, so the resources that could be read must not reach the wallet either.
    return FakeGameServer::Element(
        0, JsonObject{{"res1", "150"}, {"res2", "200"}, {"res3", "310"}, {"capped_points", "4"}});
  });
  SetWallet(100, 200, 300, 40);
  ServerApi::ClaimRankReward({1, 2, 3, 4, 5});
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(Wallet(), (Amounts{100, 200, 300, 40}));
  EXPECT_EQ(PlayerData::GetCappedPoints(), 0);
}

TEST_F(RankCallTest, ARefusalCodeDropsTheClaim) {
  // Refused by the server with its own code and no payload; the same code has to end up in the
  // message.
  server_->SetReply(300002, [](const FakeGameServer::Command&) { return FakeGameServer::Element(1009001); });
  SetWallet(100, 200, 300, 40);
  ServerApi::ClaimRankReward({1, 2, 3, 4, 5});
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 1009001);
  EXPECT_EQ(Wallet(), (Amounts{100, 200, 300, 40}));
}

}  // namespace
}  // namespace game
