// The frame loop's periodic requests through the real transport: the
// notice poll, the idle report, the player-state refresh and the daily
// rollover's requests, each at its interval, and the clan details' step.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/BattleState.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/models/NoticeModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/MainSceneScreens.h"
#include "game/api/ServerApi.h"
#include "game/models/SceneRefs.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

class FrameLoopSendsTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
    SceneRefs::sceneController->noticeStamp = 0.0f;  // the poll is what this test watches
    MainSceneController::baseView = true;
    MainSceneController::visitView = false;
    BattleState::Instance().Reset();
    server_->ServeSigned("/session/report", kSessionSuffix);
  }
  void TearDown() override {
    ClientSession::Restart();
    BattleState::Instance().Reset();
    ApiTest::TearDown();
  }
  // Frames of a quarter second, each waiting for what it sent to be
  // answered, so the stepped clock never runs ahead of a transfer.
  void Run(float seconds) {
    for (; seconds > 0.0f; seconds -= 0.25f) {
      Frame(0.25f);
      ASSERT_TRUE(Settle());
    }
  }
  size_t Reports() const {
    size_t n = 0;
    for (const auto& request : server_->signedRequests()) n += request.path == "/session/report" ? 1 : 0;
    return n;
  }
  // Commands by sequence number: a batch the transport sent again while the
  // stepped clock ran ahead counts once.
  size_t Sent(int32_t command) const {
    std::set<int32_t> sequences;
    for (const auto& c : server_->CommandsOf(command)) sequences.insert(c.sequence);
    return sequences.size();
  }
};

TEST_F(FrameLoopSendsTest, EachPeriodicRequestGoesOutAtItsInterval) {
  ScriptReply(270002, JsonData(JsonObject{{std::string(ProtocolKeys::kLatestId), JsonData(std::string("42"))}}));
  ScriptReply(430018, JsonData(JsonObject{}));
  const struct {
    float at;  // seconds of frames from the start
    size_t notices, reports, states;
  } checkpoints[] = {
      {1.0f, 1, 0, 0},     // a notice stamp of 0 is due at once
      {250.0f, 2, 0, 0},   // the second notice after 180 s
      {320.0f, 2, 1, 0},   // an idle player is reported after 300 s
      {590.0f, 4, 1, 0},   // no player-state refresh before 600 s of run time
      {640.0f, 4, 2, 1},   // the idle report again a period later
  };
  const float start = engine::Time::realtimeSinceStartup();
  SceneRefs::sceneController->lastTouchTime = engine::Time::unscaledTime();
  for (const auto& c : checkpoints) {
    SCOPED_TRACE(c.at);
    Run(c.at - (engine::Time::realtimeSinceStartup() - start));
    EXPECT_EQ(Sent(270002), c.notices);
    EXPECT_EQ(Reports(), c.reports);
    EXPECT_EQ(Sent(430018), c.states);
  }
}

// The clan details are the clan window's to ask for: the loop runs its
// step at once and then every interval, and runs nothing when none is given.
TEST_F(FrameLoopSendsTest, TheClanDetailsStepIsDueAtItsInterval) {
  const auto given = MainSceneScreens::clanDetailsDue;
  MainSceneScreens::clanDetailsDue = nullptr;
  SceneRefs::sceneController->clanDetailsStamp = 0.0f;
  Run(1.0f);
  int due = 0;
  MainSceneScreens::clanDetailsDue = [&] { ++due; };
  Run(28.0f);
  EXPECT_EQ(due, 0) << "the first came before the step was given";
  Run(12.0f);
  EXPECT_EQ(due, 1);
  Run(64.0f);
  EXPECT_EQ(due, 3) << "every 30 s of game time";
  MainSceneScreens::clanDetailsDue = given;
  EXPECT_EQ(Sent(220021), 0u) << "the loop asks for none itself";
}

TEST_F(FrameLoopSendsTest, RepliesFeedTheNoticeAndThePlayerStateModels) {
  ScriptReply(270002, JsonData(JsonObject{{std::string(ProtocolKeys::kLatestId), JsonData(std::string("42"))}}));
  ScriptReply(430018, JsonData(JsonObject{{std::string(ProtocolKeys::kBoardOptionA), JsonData(int64_t{2})},
                                        {std::string(ProtocolKeys::kBoardOptionB), JsonData(int64_t{1})}}));
  // The frame loop's own notice poll is not due in this test.
  SceneRefs::sceneController->noticeStamp = 1.0e6f;
  ServerApi::RequestBoardFlags();
  NoticeModel::Instance().PollLatestId();
  Exchange();
  EXPECT_EQ(NoticeModel::Instance().noticeId, 42);
  EXPECT_FALSE(NoticeModel::Instance().SetLatestId(42)) << "the same id again is no news";
  EXPECT_TRUE(PlayerStateModel::Instance().active) << "a first value of 2";
  EXPECT_TRUE(PlayerStateModel::Instance().boardNotice);
}

TEST_F(FrameLoopSendsTest, TheDailyRolloverAsksForTheExtraBattlePriceAndTheDailyUsage) {
  const int64_t now = 1'700'000'000;
  engine::WallClock::SetFixedUtcMillis(now * 1000);
  GameClock::SetMark(static_cast<int32_t>(now - 86400 - 5));
  ScriptReply(280013, JsonData(JsonObject{{std::string(ProtocolKeys::kPrice), JsonData(std::string("35"))}}));
  Run(1.0f);
  EXPECT_EQ(Sent(280013), 1u);
  EXPECT_EQ(Sent(330001), 1u);
  EXPECT_EQ(GameClock::GetMark(), now - 5);
  EXPECT_TRUE(BattleState::Instance().entryPriceReceived);
  EXPECT_EQ(BattleState::Instance().entryPrice, 35);
  Run(1.0f);
  EXPECT_EQ(Sent(280013), 1u) << "once per rollover";
}

}  // namespace
}  // namespace game
