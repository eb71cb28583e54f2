// The statistics window against the statistics' replies from the fake game
// server (120011): only the statistics button's call opens it.

#include <gtest/gtest.h>

#include "game/api/AccountCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "engine/object/Ref.h"
#include "game/models/BattleStatsModel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/profile/BattleStatsWindow.h"

namespace game {
namespace {

class BattleStatsCallTest : public AccountCallTest {};

// The statistics button's request opens the statistics window from an
// open heads-up display once the statistics are in; the HUD's refresh
// opens nothing.
TEST_F(BattleStatsCallTest, OnlyTheStatisticsButtonsReplyOpensTheStatisticsWindow) {
  OpenTestWindow<MainHudWindow>("UI/Test/MainHud", 93);
  ASSERT_NE(MainHudWindow::GetOpen(), nullptr);
  AddTestWindow<BattleStatsWindow>("UI/Test/BattleStats", 94);
  engine::Ref<BattleStatsWindow> window(WindowManager::Instance().GetOrCreate<BattleStatsWindow>());
  ASSERT_TRUE(window);
  Reply(120011, JsonObject{});
  ServerApi::RefreshBattleStats();
  Exchange();
  EXPECT_TRUE(BattleStatsModel::Instance().loaded);
  EXPECT_FALSE(window->IsOpen());

  ServerApi::RequestBattleStats();
  Exchange();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->IsOpen());
}

}  // namespace
}  // namespace game
