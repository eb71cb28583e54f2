// The clan window's part of the frame loop's clan details poll, through the
// real transport: the details are asked for only while the window is open
// and the player is in a clan.

#include <gtest/gtest.h>

#include <set>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/ClanModel.h"
#include "game/core/GameClock.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/clan/ClanWindow.h"

namespace game {
namespace {

class ClanWindowPollTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    MainSceneController::baseView = true;
    MainSceneController::visitView = false;
    // The loop's idle report goes out during the long runs.
    server_->ServeSigned("/session/report", kSessionSuffix);
  }
  void TearDown() override {
    ClanModel::Instance().SetClanId(0);
    ApiTest::TearDown();
  }
  // Frames of a quarter second, each waiting for what it sent to be answered.
  void Run(float seconds) {
    for (; seconds > 0.0f; seconds -= 0.25f) {
      Frame(0.25f);
      ASSERT_TRUE(Settle());
    }
  }
  size_t Sent(int32_t command) const {
    std::set<int32_t> sequences;
    for (const auto& c : server_->CommandsOf(command)) sequences.insert(c.sequence);
    return sequences.size();
  }
};

TEST_F(ClanWindowPollTest, ClanDetailsAreAskedForAtTheirIntervalOnlyWhileTheClanWindowIsOpen) {
  ScriptReply(220021, JsonData(JsonList{}));
  Register<ClanWindow>(9102);
  ClanModel::Instance().SetClanId(7);
  // The own clan loaded just now: the window's opening does not reload it.
  ClanModel::Instance().ownClanLoaded = true;
  ClanModel::Instance().ownClanAppliedAtMs = GameClock::NowMilliseconds();
  SceneRefs::sceneController->clanDetailsStamp = 0.0f;
  Run(40.0f);
  EXPECT_EQ(Sent(220021), 0u);  // the window is closed
  ASSERT_NE(OpenWindow<ClanWindow>(), nullptr);
  Run(1.0f);
  const size_t atOpen = Sent(220021);  // the window's own at its opening
  Run(64.0f);
  // Due once the open window's first interval ran out, then again 30 s on.
  EXPECT_EQ(Sent(220021), atOpen + 2u);
  // Out of the clan the open window asks for nothing.
  ClanModel::Instance().SetClanId(0);
  Run(35.0f);
  EXPECT_EQ(Sent(220021), atOpen + 2u);
}

}  // namespace
}  // namespace game
