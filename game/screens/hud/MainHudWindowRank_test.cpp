// The rank countdown of the 120014 reply, through the frame loop: the clock
// a second below the stored value at once, a step a second, one request
// when it runs out.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include "game/scene/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Label2D.h"

namespace game {
namespace {

class MainHudRankTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    MainHudWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    MainHudWindow::hasRank = true;
    hud_->playerCard->SetVisible(true);
  }
  void TearDown() override {
    MainHudWindow::hasRank = false;
    PlayerData::ResetForTesting();
    ApiTest::TearDown();
  }
  void Start(int32_t seconds) {
    PlayerData::SetBoardValue(seconds);
    hud_->RefreshRankTimer(seconds, true);
  }
  std::string Clock() const { return hud_->rankCountdownLabel->GetText(); }
  size_t Requests() { return server_->CommandsOf(120014).size(); }
  MainHudWindow* hud_ = nullptr;
};

TEST_F(MainHudRankTest, TheClockStartsASecondBelowTheStoredValueAndStepsEverySecond) {
  Start(90061);
  EXPECT_EQ(Clock(), "25:01:00");
  EXPECT_TRUE(hud_->rankCountdownElement->IsVisible());
  EXPECT_FALSE(hud_->rankCountdownIdleElement->IsVisible());
  for (int i = 0; i < 3; ++i) Frame(0.25f);
  EXPECT_EQ(Clock(), "25:01:00");
  Frame(0.25f);
  EXPECT_EQ(Clock(), "25:00:59");
}

TEST_F(MainHudRankTest, ARunOutCountdownAsksForTheNextValueOnce) {
  const size_t before = Requests();
  Start(1);
  EXPECT_EQ(Clock(), "0:0:1") << "a stored 1 keeps the plain clock";
  Exchange();
  EXPECT_EQ(Requests(), before + 1);
  for (int i = 0; i < 16; ++i) Frame(0.25f);
  Exchange();
  EXPECT_EQ(Requests(), before + 1);
}

TEST_F(MainHudRankTest, NoRankOrNoFlagHidesTheCountdownAndMinusOneShowsTheIntro) {
  Start(300);
  hud_->RefreshRankTimer(300, false);
  EXPECT_FALSE(hud_->rankCountdownElement->IsVisible());
  EXPECT_FALSE(hud_->rankCountdownLabel->IsVisible());
  EXPECT_FALSE(hud_->rankCountdownRunning);
  hud_->RefreshRankTimer(-1, true);
  EXPECT_TRUE(hud_->rankIntroLabel->IsVisible());
  EXPECT_FALSE(hud_->rankCountdownElement->IsVisible());
}

}  // namespace
}  // namespace game
