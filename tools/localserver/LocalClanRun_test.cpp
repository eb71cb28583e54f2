// The clan's event end to end: the client boots through the real transport
// against the local server in this process, on the packed demo content, as
// a member of the demo's open clan, and its steps are touches through the
// engine's input driver. The HUD's event button asks for the event's state
// (460001), whose reply opens the event window on its claim phase's
// ranking; the level icon claims the reward (460002), whose reply closes
// the window and hands the reward item on (340004); the server holds the
// claim for the run. Without a clan the same
// button's refusal offers the clan window, which opens on its landing page.

#include <gtest/gtest.h>

#include <string>

#include "game/base/ClanModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/LocalizedStringTable.h"
#include "game/json/JsonCodec.h"
#include "game/models/BuffModel.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/shared/MetaEventWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalRunFixture_test.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

// The first account the run's server hands out.
constexpr const char* kPlayer = "u1";

class ClanRunTest : public LocalRunTest {
 protected:
  void PrepareServer() override {
    if (inClan_) local_->clansForSetup().Join(game::JsonCodec::Deserialize(R"({"clan_id":"101"})"), kPlayer);
  }
  void TearDown() override {
    game::ClanModel::Instance().Reset();
    game::BuffModel::Instance().eventRewardClaimed = false;
    LocalRunTest::TearDown();
  }
  size_t Sent(int32_t command) { return local_->core().CommandsOf(command).size(); }

  bool inClan_ = true;
};

class NoClanRunTest : public ClanRunTest {
 protected:
  void SetUp() override {
    inClan_ = false;
    ClanRunTest::SetUp();
  }
};

TEST_F(ClanRunTest, TheHudOpensTheClansEventAndItsRewardIsClaimedOnce) {
  ASSERT_TRUE(BootToHome());
  ASSERT_EQ(game::ClanModel::Instance().GetClanId(), 101) << "the player's clan came with the boot";

  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  TouchElement(hud->metaEventButton.Get());
  game::MetaEventWindow* event = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    event = game::WindowManager::Instance().Get<game::MetaEventWindow>();
    return event != nullptr && event->IsOpen();
  }, 400, kFrame)) << OpenWindows() << "; the touch went to " << lastPressed_;
  EXPECT_EQ(Sent(460001), 1u);

  // The demo event: 600 points are level 4 (450 to 700), in its claim phase.
  EXPECT_TRUE(event->rankingPage->IsVisible());
  EXPECT_FALSE(event->taskTab->IsEnabled()) << "the tasks are closed in the claim phase";
  EXPECT_EQ(event->pointsLabel->GetText(), "600/700");
  EXPECT_FLOAT_EQ(event->levelBar->GetValue(), 0.6f);
  // The clan's three members by score: Greyfang, the player, Ashpaw.
  ASSERT_EQ(event->ranking.size(), 3u);
  EXPECT_EQ(event->ranking[1].userId, kPlayer);
  EXPECT_EQ(event->rankingList->GetItemCount(), 3);
  ASSERT_TRUE(event->levelIconButton->IsEnabled()) << "a score at level 4 claims";

  TouchElement(event->levelIconButton.Get());
  ASSERT_TRUE(StepUntil([&] { return !event->IsOpen(); }, 400, kFrame)) << OpenWindows();
  EXPECT_EQ(Sent(460002), 1u);
  EXPECT_TRUE(local_->metaEvent().state().claimed);
  EXPECT_TRUE(game::BuffModel::Instance().eventRewardClaimed);
  ASSERT_TRUE(StepUntil([&] { return Sent(340004) > 0; }, 400, kFrame));
  EXPECT_EQ(game::JsonCodec::Serialize(local_->core().CommandsOf(340004)[0].params).find("4604") != std::string::npos,
            true);
}

TEST_F(NoClanRunTest, TheEventButtonOffersTheClanWindowToAPlayerWithoutAClan) {
  ASSERT_TRUE(BootToHome());
  ASSERT_EQ(game::ClanModel::Instance().GetClanId(), 0);
  TouchElement(game::MainHudWindow::GetOpen()->metaEventButton.Get());
  game::MessageBoxPopup* box = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    box = game::PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen();
  }, 400, kFrame)) << OpenWindows();
  EXPECT_EQ(box->message().value_or(""), game::LocalizedStringTable::Instance().GetText(3632));
  auto* event = game::WindowManager::Instance().Get<game::MetaEventWindow>();
  EXPECT_TRUE(event == nullptr || !event->IsOpen());
  TouchElement(box->singleButton.Get());
  game::ClanWindow* clan = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    clan = game::WindowManager::Instance().Get<game::ClanWindow>();
    return clan != nullptr && clan->IsOpen();
  }, 400, kFrame)) << OpenWindows() << "; the touch went to " << lastPressed_;
  // The page follows the own clan's reply: none, so the landing page.
  EXPECT_TRUE(StepUntil([&] { return clan->GetPage() == game::ClanWindow::kLandingPage; }, 400, kFrame))
      << "page " << clan->GetPage();
}

}  // namespace
}  // namespace localserver
