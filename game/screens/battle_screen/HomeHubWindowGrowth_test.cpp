// The hub's board battle against the fake game server: the growth reply
// asked for from the open hub (430013) starts the board battle and opens
// the server wait window.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/json/JsonCodec.h"
#include "game/models/PlayerStateModel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

class HomeHubGrowthTest : public ApiTest {};

TEST_F(HomeHubGrowthTest, TheGrowthAskedForFromTheOpenHubStartsTheBoardBattle) {
  Register<HomeHubWindow>(40);
  OpenWindow<HomeHubWindow>();
  Register<ServerWaitWindow>(42);
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.battleActive = false;
  ScriptReply(430013, JsonCodec::Deserialize(R"({"status":1,"commanders":[]})"));
  ServerApi::RequestEntryGrowthForHub(9);
  Exchange();
  EXPECT_TRUE(board.battleActive);
  ServerWaitWindow* wait = WindowManager::Instance().Get<ServerWaitWindow>();
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->IsOpen());
  if (HomeHubWindow* hub = HomeHubWindow::GetOpen()) hub->Close(false);
  if (wait->IsOpen()) wait->Close();
  board.battleActive = false;
}

}  // namespace
}  // namespace game
