// The game flow's deployment and bookkeeping: its own battle requests end to
// end against the test server, the army checks, the hub's battle display,
// the defence triggers, the deployment steps on the battle clock and the
// pickups.

#include <gtest/gtest.h>

#include <string>

#include "game/api/ApiTestFixture_test.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/models/FriendListService.h"
#include "game/net/messages/PlayerBattleRequests.h"

namespace game {
namespace {

using testing::ApiTest;

class FlowDeployTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    FriendListService::ResetForTesting();
    PlayerSummary target;
    target.userId = "m7";
    FriendListService::Instance().SetSelectedPlayer(target);
  }
  void TearDown() override {
    FriendListService::ResetForTesting();
    ApiTest::TearDown();
  }
  static GameFlowController& flow() { return GameFlowController::Instance(); }
};

// Each marked-battle report carries what was deployed since the one before,
// and a report the transport drops still lets the result state go on.
TEST_F(FlowDeployTest, MarkedReportsCarryWhatCameSinceTheLastAndADropCountsAsAnswered) {
  ScriptReply(MarkedBattleResultRequest::kCommand, JsonCodec::Deserialize("{}"));
  flow().battleId = 42;
  flow().starFlags = {1, 0, 0};
  flow().deployedSinceReport = {{5, 2}, {7, 1}};
  flow().commandersSinceReport = {3};
  flow().ReportMarkedBattle();
  EXPECT_FALSE(flow().replyReceived);
  EXPECT_TRUE(flow().deployedSinceReport.empty());
  EXPECT_TRUE(flow().commandersSinceReport.empty());
  flow().deployedSinceReport = {{9, 1}};
  flow().ReportMarkedBattle();
  Exchange();
  const auto sent = server_->CommandsOf(MarkedBattleResultRequest::kCommand);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params),
            R"({"battle_id":42,"opponent_id":"m7","stars":1,"percent":0,"marked_value":1,"units_used":{"5":2,"7":1},"ids_e":[3]})");
  EXPECT_EQ(JsonCodec::Serialize(sent[1].params),
            R"({"battle_id":42,"opponent_id":"m7","stars":1,"percent":0,"marked_value":1,"units_used":{"9":1},"ids_e":[]})");
  EXPECT_TRUE(flow().replyReceived);

  ScriptReply(MarkedBattleResultRequest::kCommand, JsonCodec::Deserialize("{}"), 5);
  flow().ReportMarkedBattle();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(flow().replyReceived) << "the dropped report counts as answered";
}

TEST_F(FlowDeployTest, ADroppedClanWarAttackStartCountsAsAnsweredWithoutOpponent) {
  ScriptReply(320013, JsonCodec::Deserialize("{}"), 5);
  flow().SetOpponentId("w9");
  flow().RequestClanWarAttack();
  EXPECT_FALSE(flow().replyReceived);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(flow().replyReceived);
  EXPECT_FALSE(flow().opponentFound);
}

}  // namespace
}  // namespace game
