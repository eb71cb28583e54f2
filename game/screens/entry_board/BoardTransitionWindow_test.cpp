// The entry banner through the frame loop: a second in, it closes the
// launcher and runs its completion once; the board sync's status 3 reply,
// through the real transport, plays its exit and closes it.

#include "game/screens/entry_board/BoardTransitionWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include "engine/object/GameObject.h"
#include "game/api/ServerApiCalls.h"
#include "game/json/JsonCodec.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::ApiTest;

class BoardTransitionWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    BoardTransitionWindow::RegisterWindow();
    Register<BattleModeLauncherWindow>(9190);
  }
};

TEST_F(BoardTransitionWindowTest, CompletionRunsOnceASecondInAndTheSyncReplyPlaysTheExit) {
  auto* launcher = OpenWindow<BattleModeLauncherWindow>();
  ASSERT_NE(launcher, nullptr);
  auto* banner = OpenWindow<BoardTransitionWindow>();
  ASSERT_NE(banner, nullptr);
  int runs = 0;
  banner->completion = [&runs] { ++runs; };
  Advance(0.75f);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(launcher->IsOpen());
  Advance(0.5f);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(banner->completion);
  EXPECT_FALSE(launcher->IsOpen());
  Advance(2.0f);
  EXPECT_EQ(runs, 1) << "the completion runs once";
  EXPECT_TRUE(banner->IsOpen()) << "the banner waits for the board";

  ScriptReply(430003, JsonCodec::Deserialize(R"({"status":"2"})"));
  ServerApi::SyncEntryBoard(1);
  Exchange();
  Advance(2.0f);
  EXPECT_TRUE(banner->IsOpen()) << "only status 3 ends the banner";

  ScriptReply(430003, JsonCodec::Deserialize(R"({"status":"3"})"));
  ServerApi::SyncEntryBoard(1);
  Exchange();
  Advance(1.25f);
  EXPECT_FALSE(banner->animations[2]->gameObject()->activeSelf());
  EXPECT_TRUE(banner->IsOpen());
  Advance(0.75f);
  EXPECT_FALSE(banner->IsOpen());

  // Opened again, the banner shows whole and runs its new completion.
  banner = OpenWindow<BoardTransitionWindow>();
  ASSERT_NE(banner, nullptr);
  banner->completion = [&runs] { runs += 10; };
  EXPECT_TRUE(banner->animations[2]->gameObject()->activeSelf());
  Advance(1.25f);
  EXPECT_EQ(runs, 11);
}

}  // namespace
}  // namespace game
