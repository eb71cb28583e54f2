// The main scene's frame loop polls the clan war (320023) against the fake
// game server through the real transport: at once, then at the timing's
// interval, and the reply updates the scores and the phase times.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/core/ClientSession.h"
#include "game/net/messages/clan_war/ClanWarProgressRequest.h"

namespace game {
namespace {

class MainSceneClanWarPollTest : public testing::ApiTest {
 protected:
  void TearDown() override {
    ClanWarModel& m = ClanWarModel::Instance();
    m.ownSummary.reset();
    m.opponentSummary.reset();
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  size_t Polls() const { return server_->CommandsOf(ClanWarProgressRequest::kCommand).size(); }
};

TEST_F(MainSceneClanWarPollTest, ThePollRunsAtTheTimingsIntervalAndItsReplyUpdatesScoresAndPhases) {
  ClanWarModel& model = ClanWarModel::Instance();
  model.ownSummary = std::make_shared<ClanWarSideSummary>();
  model.ownSummary->stars = 1;
  model.opponentSummary = std::make_shared<ClanWarSideSummary>();
  model.opponentSummary->stars = 2;
  ScriptReply(ClanWarProgressRequest::kCommand,
              JsonCodec::Deserialize(R"({"result":"1","phase_time1":"0","phase_time2":"1800","phase_time3":"3600",
                                   "news_block":{"own_stars":"9","opponent_stars":"0"}})"));

  // Not in a clan: no poll.
  auto timing = std::make_shared<ClanWarTiming>();
  timing->participating = 1;
  timing->pollSeconds = 10;
  ClanWarState::Instance().ApplyTiming(timing);
  Exchange();
  EXPECT_EQ(Polls(), 0u);

  ClanModel::Instance().SetClanId(5);
  Exchange();
  ASSERT_EQ(Polls(), 1u) << "the first poll goes at once";
  EXPECT_EQ(model.GetOwnSummary()->stars, 9);
  EXPECT_EQ(model.GetOpponentSummary()->stars, 2) << "a score of 0 keeps the known one";
  ASSERT_NE(ClanWarState::Instance().GetTiming(), nullptr);
  EXPECT_EQ(ClanWarState::Instance().GetTiming()->phase2Seconds, 1800);
  EXPECT_EQ(ClanWarState::Instance().phaseSeconds, 1800) << "the second phase runs";

  // The next one only after more than the interval of game time.
  for (int i = 0; i < 18; ++i) Exchange();  // 9 s
  EXPECT_EQ(Polls(), 1u);
  for (int i = 0; i < 4; ++i) Exchange();  // 11 s
  EXPECT_EQ(Polls(), 2u);
}

}  // namespace
}  // namespace game
