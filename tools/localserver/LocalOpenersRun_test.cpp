// Windows reached through their openers end to end: the client boots
// through the real transport against the local server in this process, on
// the packed demo content, and a touch through the input driver (or the
// request the opener sends) opens the window.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/base/BaseView.h"
#include "game/core/PlayerSummary.h"
#include "game/models/FriendListService.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/launcher/PlainPanelWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalClanWar.h"
#include "tools/localserver/LocalRunFixture_test.h"

namespace localserver {
namespace {

class OpenersRun : public LocalRunPart {
 protected:
  template <typename W>
  static W* Shown() {
    W* window = game::WindowManager::Instance().Get<W>();
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
  // The HUD once its buttons take touches again (a boot's lock runs out).
  game::MainHudWindow* ReadyHud() {
    EXPECT_TRUE(StepUntil([] { return game::MainHudWindow::hudInputReady; }, 200, kFrame));
    return game::MainHudWindow::GetOpen();
  }
  void AwaitReplies() {
    StepUntil([] { return !game::PopupManager::Instance().IsWaitIndicatorShown(); }, 400, kFrame);
    StepFor(0.5f, kFrame);
  }
};

using OpenersRunTest = LocalRunFixture<OpenersRun>;

TEST_F(OpenersRunTest, TheHudsPlainPanelButtonOpensThePanelWhoseCloseClosesIt) {
  ASSERT_TRUE(BootToHome());
  game::MainHudWindow* hud = ReadyHud();
  ASSERT_NE(hud, nullptr);
  TouchElement(hud->plainPanelButton.Get());
  game::PlainPanelWindow* panel = Shown<game::PlainPanelWindow>();
  ASSERT_NE(panel, nullptr) << "the touch went to " << lastPressed_ << "; " << OpenWindows();
  TouchElement(panel->closeButton.Get());
  EXPECT_EQ(Shown<game::PlainPanelWindow>(), nullptr) << "the touch went to " << lastPressed_;
}

TEST_F(OpenersRunTest, TheLayoutSlotsReplyOpensTheEditorOnlyWhenTheHudsModeSlotAskedForIt) {
  struct Case {
    const char* asker;
    std::function<void(game::MainHudWindow&)> ask;
    bool opens;
  };
  const Case cases[] = {
      {"the model's own refresh", [](game::MainHudWindow&) { game::ModeSlotModel::Instance().RequestSlotStates(); },
       false},
      {"the HUD's mode slot",
       [](game::MainHudWindow& hud) { hud.OnModeSlotButton(game::UiEvent(game::UiEventKind::Click, nullptr)); }, true},
  };
  ASSERT_TRUE(BootToHome());
  for (const Case& c : cases) {
    game::MainHudWindow* hud = ReadyHud();
    ASSERT_NE(hud, nullptr);
    const size_t before = Sent(140033);
    c.ask(*hud);
    ASSERT_TRUE(StepUntil([&] { return Sent(140033) > before; }, 400, kFrame)) << c.asker;
    AwaitReplies();
    game::BaseLayoutWindow* editor = Shown<game::BaseLayoutWindow>();
    EXPECT_EQ(editor != nullptr, c.opens) << c.asker << ": " << OpenWindows();
    if (editor != nullptr) editor->Close(false);
    StepFor(0.5f, kFrame);
    // The HUD comes back as it was: its card and name entry still hidden.
    for (const game::Element2D* hidden : {hud->playerCard.Get(), hud->renamePanel.Get()}) {
      EXPECT_FALSE(hidden->gameObject()->activeInHierarchy()) << c.asker << ": " << hidden->gameObject()->name();
    }
  }
}

// A visit's wait ends in the visit view of the base it loaded, not in the
// own base laid out from another player's buildings; the way home brings
// the own base back.
TEST_F(OpenersRunTest, AVisitShowsTheVisitedBaseAndTheWayHomeTheOwnOne) {
  ASSERT_TRUE(BootToHome());
  const size_t own = game::BaseView::Instance().GetBuildings().size();
  const std::vector<LocalClanWar::Participant> opponents = local_->clanWar().opponentsOnFile();
  ASSERT_FALSE(opponents.empty());
  game::PlayerSummary card;
  card.userId = opponents.front().userId;
  card.nickname = opponents.front().name;
  game::FriendListService::Instance().SetSelectedPlayer(std::move(card));
  game::ServerWaitWindow::OpenForVisit();
  const auto settled = [] {
    const game::ServerWaitWindow* wait = Shown<game::ServerWaitWindow>();
    game::MainSceneController* scene = game::SceneRefs::sceneController.Get();
    return wait == nullptr && scene != nullptr && !scene->setupPending;
  };
  StepFor(1.5f, kFrame);
  ASSERT_TRUE(StepUntil(settled, 2000, kFrame)) << OpenWindows();
  EXPECT_TRUE(game::MainSceneController::visitView);
  const size_t visited = game::BaseView::Instance().GetBuildings().size();
  EXPECT_NE(visited, own) << "the visited base, not the own one";
  game::SceneRefs::sceneController->BeginReturnHome();
  StepFor(1.5f, kFrame);
  ASSERT_TRUE(StepUntil([&] { return settled() && !game::BaseView::Instance().GetBuildings().empty(); }, 2000, kFrame));
  EXPECT_FALSE(game::MainSceneController::visitView);
  EXPECT_EQ(game::BaseView::Instance().GetBuildings().size(), own);
}

}  // namespace
}  // namespace localserver
