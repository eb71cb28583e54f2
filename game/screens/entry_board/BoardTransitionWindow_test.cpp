// The entry banner through the frame loop: a second in, it closes the
// launcher and runs its completion once; the board sync's entries reply
// (reason 3), through the real transport, plays its exit and closes it.

#include "game/screens/entry_board/BoardTransitionWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include "engine/object/GameObject.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/EnumCode.h"
#include "game/json/JsonCodec.h"
#include "game/models/PlayerStateModel.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"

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

  ScriptReply(430003, JsonCodec::Deserialize(R"({"status":"3"})"));
  ServerApi::SyncEntryBoard(BoardSyncMode::Ownership);
  Exchange();
  Advance(2.0f);
  EXPECT_TRUE(banner->IsOpen()) << "only the entries' reply (reason 3) ends the banner";

  ScriptReply(430003, JsonCodec::Deserialize(R"({"status":"4"})"));
  ServerApi::SyncEntryBoard(BoardSyncMode::Detail);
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

TEST_F(BoardTransitionWindowTest, TheEntriesReplyBringsTheBoardUpUnlessAServerWaitAnswered) {
  EntryBoardWindow::RegisterWindow();
  server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
  const struct {
    const char* name;
    BoardState state;
    int32_t restoreView;
    bool opens;
  } cases[] = {
      {"sides phase", BoardState::Sides, -1, true},
      {"a server wait answered", BoardState::Battle, 0, false},
      {"no phase", BoardState::Empty0, -1, false},
      {"battle phase", BoardState::Battle, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (auto* board = WindowManager::Instance().Get<EntryBoardWindow>()) board->Close();
    PlayerStateModel& model = PlayerStateModel::Instance();
    model.state = c.state;
    model.restoreView = c.restoreView;
    ScriptReply(430003, JsonCodec::Deserialize(R"({"status":"0","time":"3600"})"));
    model.countdown3 = {3600, 1.0e9f};
    ServerApi::SyncEntryBoard(BoardSyncMode::Detail);
    // The reply is in once the sync left the queue; the board's own
    // requests may still wait for their batch.
    Advance(0.5f);
    Settle();
    EXPECT_TRUE(server_->CommandsOf(430003).size() > 0);
    auto* board = WindowManager::Instance().Get<EntryBoardWindow>();
    EXPECT_EQ(board != nullptr && board->IsOpen(), c.opens);
  }
  if (auto* board = WindowManager::Instance().Get<EntryBoardWindow>()) board->Close();
  EntryBoardWindow::savedBoardCameraPosition = EntryBoardWindow::kDefaultBoardCameraPosition;
}

}  // namespace
}  // namespace game
