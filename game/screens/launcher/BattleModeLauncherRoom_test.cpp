// The launcher and the clan war room against the fake game server: the
// opening room call (the heads-up display's buttons) opens the launcher,
// the plain room call leaves it closed.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanWarState.h"
#include "game/json/JsonCodec.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

class BattleModeLauncherRoomTest : public ApiTest {
 protected:
  void TearDown() override {
    ClanWarState::Instance().Reset();
    ApiTest::TearDown();
  }
};

TEST_F(BattleModeLauncherRoomTest, OnlyTheOpeningRoomCallOpensTheLauncher) {
  // The launcher's registration gives its step of the room's reply.
  BattleModeLauncherWindow::RegisterWindow();
  const struct {
    void (*send)();
    bool opens;
  } cases[] = {{&ServerApi::RequestClanWarRoom, false}, {&ServerApi::OpenClanWarRoom, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens);
    ClanWarState::Instance().Reset();
    if (BattleModeLauncherWindow* launcher = BattleModeLauncherWindow::GetOpen()) launcher->Close();
    PopupManager::Instance().ShowWaitIndicator();
    ScriptReply(320004, JsonCodec::Deserialize(R"({"registered_count":"6","registration":"1"})"));
    c.send();
    Exchange();
    EXPECT_EQ(WaitShown(), !c.opens);
    EXPECT_EQ(BattleModeLauncherWindow::GetOpen() != nullptr, c.opens);
  }
  PopupManager::Instance().HideWaitIndicator();
}

}  // namespace
}  // namespace game
