// The rank countdown of the 120014 reply, through the frame loop: the clock
// a second below the stored value at once, a step a second, one request
// when it runs out.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include "game/models/RankModel.h"
#include "game/net/messages/rank/RankStatusRequest.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"

namespace game {
namespace {

// Runs the HUD's rank countdown against the test server, from the stored board value through the
// text and visibility of its labels to the requests it sends. The fixture opens a HUD, marks the
// player as ranked and opens the player card. A test then starts the timer through Start, passes
// time with Frame, lets requests reach the server with Exchange and reads the result with Clock
// and Requests. The rank flag belongs to the class and not to the window, so it is set and cleared
// around each test.
class MainHudRankTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    MainHudWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    MainHudWindow::hasRank = true;
    // Opening the HUD runs a refresh that hides the card, so it is shown after that; with a closed
    // card the timer would show its marker alone.
    hud_->playerCard->SetVisible(true);
  }
  void TearDown() override {
    // A static flag would otherwise stay set for whichever test comes next.
    MainHudWindow::hasRank = false;
    ApiTest::TearDown();
  }
  // The stored value goes in first: the timer's argument picks what to show, while the clock and
  // the count are read from PlayerData.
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
  // 90061 seconds are 25:01:01, and the step taken at the start makes it 90060.
  EXPECT_EQ(Clock(), "25:01:00");
  EXPECT_TRUE(hud_->rankCountdownElement->IsVisible());
  EXPECT_FALSE(hud_->rankCountdownIdleElement->IsVisible());
  for (int i = 0; i < 3; ++i) Frame(0.25f);
  EXPECT_EQ(Clock(), "25:01:00");
  // The fourth quarter second completes the full second, so 90060 becomes 90059.
  Frame(0.25f);
  EXPECT_EQ(Clock(), "25:00:59");
}

TEST_F(MainHudRankTest, ARunOutCountdownAsksForTheNextValueOnce) {
  const size_t before = Requests();
  Start(1);
  // The first step finds 1, stops and sends the request without writing a new text.
  EXPECT_EQ(Clock(), "0:0:1") << "a stored 1 keeps the plain clock";
  Exchange();
  EXPECT_EQ(Requests(), before + 1);
  // Four more seconds must not bring a second request.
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

// What each call of the timer leaves shown: the countdown's marker, its
// label, the idle mark and the intro, with the card open or closed.
TEST_F(MainHudRankTest, TheTimerShowsWhatTheCardAndTheValueCallFor) {
  struct Case {
    const char* name;
    bool cardOpen;
    int32_t seconds;
    bool marker, label, idle, intro, running;
  };
  const Case cases[] = {
      {"a closed card shows the marker only", false, 5, true, false, false, false, false},
      {"an open card runs the countdown", true, 5, true, true, false, true, true},
      {"zero on an open card shows the idle mark", true, 0, false, false, true, true, false},
      {"zero on a closed card hides the marker only", false, 0, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A closed card with a value above zero leaves a running countdown alone, so each case has to
    // begin with it stopped.
    hud_->StopRankCountdown();
    for (Element2D* e : {static_cast<Element2D*>(hud_->rankCountdownElement.Get()),
                         static_cast<Element2D*>(hud_->rankCountdownLabel.Get()),
                         static_cast<Element2D*>(hud_->rankCountdownIdleElement.Get()),
                         static_cast<Element2D*>(hud_->rankIntroLabel.Get())}) {
      e->SetVisible(false);
    }
    hud_->playerCard->SetVisible(c.cardOpen);
    Start(c.seconds);
    EXPECT_EQ(hud_->rankCountdownElement->IsVisible(), c.marker);
    EXPECT_EQ(hud_->rankCountdownLabel->IsVisible(), c.label);
    EXPECT_EQ(hud_->rankCountdownIdleElement->IsVisible(), c.idle);
    EXPECT_EQ(hud_->rankIntroLabel->IsVisible(), c.intro);
    EXPECT_EQ(hud_->rankCountdownRunning, c.running);
  }
}

TEST_F(MainHudRankTest, ZeroStopsARunningCountdownAndANegativeValueEndsItWithoutARequest) {
  Start(300);
  ASSERT_TRUE(hud_->rankCountdownRunning);
  Start(0);
  EXPECT_FALSE(hud_->rankCountdownRunning);
  for (int i = 0; i < 8; ++i) Frame(0.25f);
  EXPECT_EQ(Clock(), "0:04:59") << "a stopped countdown steps no more";

  const size_t before = Requests();
  Start(-5);
  // The first step meets a negative rest and ends there, before the branch that sends the request.
  EXPECT_EQ(Clock(), "0:0:-5") << "the plain clock of the value stays";
  EXPECT_FALSE(hud_->rankCountdownRunning);
  Exchange();
  EXPECT_EQ(Requests(), before);
}

TEST_F(MainHudRankTest, TheFirstReplyEndsOnlyWithTheHudOpen) {
  RankStatusRequest record(nullptr);
  record.points = 300;
  hud_->Close(false);
  ASSERT_FALSE(hud_->IsOpen());
  RankModel::Instance().ApplyServerRecord(record);
  EXPECT_TRUE(RankModel::Instance().FirstUpdate) << "the HUD was closed";

  hud_ = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud_, nullptr);
  RankModel::Instance().ApplyServerRecord(record);
  EXPECT_FALSE(RankModel::Instance().FirstUpdate);
}

}  // namespace
}  // namespace game
