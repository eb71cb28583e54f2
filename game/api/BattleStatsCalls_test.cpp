// The three statistics calls against the fake game server: beside the
// statistics, the reply's clan switch goes to ModeSlotModel and its flow
// value to GameFlowController, each only when the reply has it; a reply
// refused at the flow value keeps the switch it read before.

#include <gtest/gtest.h>

#include <functional>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/flow/GameFlowController.h"
#include "game/models/ModeSlotModel.h"
#include "game/net/messages/player/BattleStatsRequest.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

class BattleStatsCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ModeSlotModel::Instance().clanSwitch = true;
    GameFlowController::Instance().KeepStatsValue(5);
  }
  void TearDown() override {
    ModeSlotModel::Instance().Reset();
    ApiTest::TearDown();
  }
  void Reply(std::string_view payload) {
    ScriptReply(BattleStatsRequest::kCommand, JsonCodec::Deserialize(payload));
  }
};

TEST_F(BattleStatsCallTest, EveryStatisticsCallSetsTheSwitchAndTheFlowValueTheReplyHolds) {
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"own", [] { ServerApi::RequestBattleStats(); }},
      {"refresh", [] { ServerApi::RefreshBattleStats(); }},
      {"profile", [] { ServerApi::RequestProfileBattleStats(); }},
  };
  for (const auto& [name, send] : calls) {
    SCOPED_TRACE(name);
    ModeSlotModel::Instance().clanSwitch = true;
    GameFlowController::Instance().KeepStatsValue(5);
    Reply(R"({"stat1":"10"})");
    send();
    Exchange();
    EXPECT_TRUE(ModeSlotModel::Instance().clanSwitch) << "absent: kept";
    EXPECT_EQ(GameFlowController::Instance().GetStatsValue(), 5);

    Reply(R"({"stat1":"10","clan_switch":"0","stat_flow_value":"-4"})");
    send();
    Exchange();
    EXPECT_FALSE(ModeSlotModel::Instance().clanSwitch);
    EXPECT_EQ(GameFlowController::Instance().GetStatsValue(), -4);
  }
}

TEST_F(BattleStatsCallTest, AReplyRefusedAtTheFlowValueKeepsTheSwitchItRead) {
  Reply(R"({"clan_switch":"0","stat_flow_value":"x"})");
  ServerApi::RefreshBattleStats();
  const auto message = Last();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 401);
  EXPECT_FALSE(ModeSlotModel::Instance().clanSwitch);
  EXPECT_EQ(GameFlowController::Instance().GetStatsValue(), 5);
}

}  // namespace
}  // namespace game
