#pragma once
// Test support only: the lobby calls' fixture with the windows their
// replies reach registered (each gives its steps as it registers): the
// lobby's hub, the clan window, the clan offer, the inbox and the reward
// grid.

#include "game/api/LobbyCallFixture_test.h"
#include "game/models/ClanModel.h"
#include "game/screens/battlehub/BattleHubLobbyTestSupport_test.h"
#include "game/screens/clan/ClanResourceRequestWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/inbox/InboxWindow.h"
#include "game/screens/rewards/RewardGridWindow.h"

namespace game {

class LobbyWindowsTest : public LobbyCallTest {
 protected:
  void SetUp() override {
    LobbyCallTest::SetUp();
    testing::RegisterLobbyHub(9101);
    Register<ClanWindow>(9102);
    ClanResourceRequestWindow::RegisterWindow();
    InboxWindow::RegisterWindow();
    RewardGridWindow::RegisterWindow();
  }
  // The clan window open, its own clan's reload answered (outside a clan,
  // which asks for the invitations next) and the follow-up sent.
  ClanWindow* OpenClanWindow() {
    ClanWindow* window = OpenWindow<ClanWindow>();
    Advance(0.5f);
    if (!PumpUntil([] { return !ClanModel::Instance().waitingForReply; })) return nullptr;
    Exchange();
    return window;
  }
  template <class W>
  static W* Shown() {
    return WindowManager::Instance().Get<W>();
  }
};

}  // namespace game
