// The reward calendar end to end: the client boots through the real
// transport against the local server in this process, on the packed demo
// content. The run starts with today's reward taken, so the boot's calendar
// request (360006) opens nothing; a day later the reply opens the calendar
// on day 2, whose claim button (a touch) reports the day (360008) and
// shows the item in the reward grid; the next reply opens nothing, and a
// week on the calendar is over.

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/WallClock.h"
#include "game/models/RewardCalendarModel.h"
#include "game/api/ServerApiTimed.h"
#include "game/core/LocalizedStringTable.h"
#include "game/json/JsonCodec.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/rewards/RewardCalendarWindow.h"
#include "game/screens/rewards/RewardGridWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalFeaturesE.h"
#include "tools/localserver/LocalRunFixture_test.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

using game::RewardCalendarWindow;

class RewardCalendarRun : public LocalRunPart {
 protected:
  void Skip(int64_t seconds) {
    nowMs_ += seconds * 1000;
    engine::WallClock::SetFixedUtcMillis(nowMs_);
  }
  static RewardCalendarWindow* Calendar() {
    RewardCalendarWindow* window = game::WindowManager::Instance().Get<RewardCalendarWindow>();
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
  // Asks for the calendar as the home screen does and waits for the reply.
  void AskForCalendar() {
    const size_t before = Sent(360006);
    game::ServerApi::RequestDailyRewards();
    ASSERT_TRUE(StepUntil([&] { return Sent(360006) > before && !game::PopupManager::Instance().IsWaitIndicatorShown(); },
                          400, kFrame));
    StepFor(0.5f, kFrame);
  }
};

using RewardCalendarRunTest = LocalRunFixture<RewardCalendarRun>;

TEST_F(RewardCalendarRunTest, ADayLaterTheReplyOpensTheCalendarWhoseClaimTakesThatDayOnce) {
  ASSERT_TRUE(BootToHome());
  EXPECT_GE(Sent(360006), 1u) << "the home screen asks for the calendar";
  EXPECT_EQ(Calendar(), nullptr) << "today's reward was taken before the run";

  Skip(LocalFeaturesE::kDaySeconds);
  AskForCalendar();
  RewardCalendarWindow* calendar = Calendar();
  ASSERT_NE(calendar, nullptr) << OpenWindows();
  EXPECT_EQ(calendar->reply.currentDay, 2);
  EXPECT_TRUE(calendar->dayMarkers[1]->IsVisible());
  EXPECT_FALSE(calendar->dayMarkers[0]->IsVisible());
  const game::LocalizedStringTable& texts = game::LocalizedStringTable::Instance();
  EXPECT_EQ(calendar->stateLabels[0]->GetText(), texts.GetText(RewardCalendarWindow::kClaimedText));
  EXPECT_EQ(calendar->amountLabels[1]->GetText(), "5");
  EXPECT_TRUE(calendar->stateLabels[2]->GetText().empty()) << "a day to come has no state";

  TouchElement(calendar->claimButton.Get());
  ASSERT_TRUE(StepUntil([&] { return Sent(360008) == 1; }, 200, kFrame));
  EXPECT_EQ(game::JsonCodec::Serialize(local_->core().CommandsOf(360008).back().params), R"({"data":2})");
  EXPECT_EQ(Calendar(), nullptr);
  game::RewardGridWindow* grid = game::WindowManager::Instance().Get<game::RewardGridWindow>();
  EXPECT_TRUE(grid != nullptr && grid->IsOpen()) << "day 2's item shows: " << OpenWindows();
  if (grid != nullptr) grid->Close();

  AskForCalendar();
  EXPECT_EQ(Calendar(), nullptr) << "day 2 is taken";

  Skip(6 * LocalFeaturesE::kDaySeconds);
  AskForCalendar();
  EXPECT_EQ(Calendar(), nullptr);
  EXPECT_TRUE(game::RewardCalendarModel::Instance().calendarOver) << "day 8 is past the calendar";
}

// The rank window's claim: the client counts the rank table's two highest
// rows only with its top-rank switch on, and the server pays the rank the
// client shows; a refusal would restart the game.
TEST_F(LocalRunTest, TheRankWindowsClaimIsPaidAsTheClientShowsItsRank) {
  ASSERT_TRUE(BootToHome());
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  game::RankWindow* rank = game::WindowManager::Instance().GetOrCreate<game::RankWindow>();
  ASSERT_NE(rank, nullptr);
  const size_t before = local_->core().CommandsOf(300001).size();
  rank->Open();
  ASSERT_TRUE(StepUntil([&] { return local_->core().CommandsOf(300001).size() > before; }, 400, kFrame));
  StepFor(0.5f, kFrame);
  ASSERT_TRUE(rank->claimButton->IsEnabled());
  const Wallet wallet = local_->wallet();
  TouchElement(rank->claimButton.Get());
  ASSERT_TRUE(StepUntil([&] { return local_->core().CommandsOf(300002).size() == 1; }, 200, kFrame));
  StepFor(2.0f, kFrame);
  EXPECT_EQ(game::MainHudWindow::GetOpen(), hud) << "the game restarted: " << OpenWindows();
  // The demo player's 1300 points: rank 3 of the five, paying 2, 400, 400.
  EXPECT_EQ(local_->wallet()[1], wallet[1] + 400);
  EXPECT_EQ(game::MainSceneController::GetWallet().GetResource2(), local_->wallet()[1]);
}

}  // namespace
}  // namespace localserver
