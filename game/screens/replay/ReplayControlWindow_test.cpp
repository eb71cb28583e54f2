// The replay bar on its own prefab: the stop percentage's cap and end test,
// the speed steps with and without pause, the ability notice on the replay's
// clock, the loot rows and share, the challenge's hidden extras, leaving.

#include "game/screens/replay/ReplayControlWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <array>
#include <string>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/Screen.h"
#include "engine/runtime/Time.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/flow/FlowScreens.h"
#include "game/flow/GameFlowController.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/DrawnTexts_test.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

using testing::ApiTest;

// Expectations are built from the same string table the window reads, so rewording a localized
// text does not break these tests.
std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// The window works on process-wide state: the command log, the battle world, the flow, the stored
// preferences and the time scale. The fixture resets what a test may leave behind, so the tests do
// not depend on the order they run in.
class ReplayControlWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    ResetBattleState();
    // The scene-load test's first pass opens the window without OpenBar and so does not write this
    // key itself. A leftover stop percentage below 50 would cap the destruction that test expects.
    engine::PlayerPrefs::DeleteKey(ReplayControlWindow::kStopPercentKey);
    ReplayControlWindow::RegisterWindow();
    ServerWaitWindow::RegisterWindow();
  }
  void TearDown() override {
    ResetBattleState();
    // Speed and pause clicks change the global scale, and the notice test ends paused at 0. Left
    // that way, later tests would run on stopped or accelerated time.
    engine::Time::SetTimeScale(1.0f);
    ApiTest::TearDown();
  }
  // The stop percentage has to be stored before the window opens, because the opening's reset is
  // what reads it. Loops call this repeatedly on a window that may already be open, and each call
  // must bring back a reset bar.
  ReplayControlWindow* OpenBar(int32_t stopPercent = 0) {
    engine::PlayerPrefs::SetInt(ReplayControlWindow::kStopPercentKey, stopPercent);
    return OpenWindow<ReplayControlWindow>();
  }
  // Raises the event on the button itself, with no pointer position involved, so a test reaches
  // the handler whatever the layout is.
  static void Click(const engine::Ref<Button2D>& button) { button->Raise(UiEventKind::Click); }
};

// With a stop percentage, the shown value is the smaller of the two numbers, and the end test
// compares that shown value. Stop 60 with 75 reached shows 60, and 60 >= 60 ends; stop 80 with 75
// reached shows 75 and goes on. Stop 0 means no cap, and 75 >= 0 counts as reached. The last case
// fixes the boundary: equality ends.
TEST_F(ReplayControlWindowTest, TheStopPercentageCapsTheShownDestructionAndDecidesTheEnd) {
  const struct {
    int32_t stop;
    int32_t reached;
    const char* shown;
    bool stopReached;
  } cases[] = {{0, 75, "75%", true}, {60, 75, "60%", true}, {80, 75, "75%", false}, {80, 80, "80%", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stop);
    ReplayControlWindow* bar = OpenBar(c.stop);
    ASSERT_NE(bar, nullptr);
    // From the second pass on, this also proves that reopening drops the figure the previous pass
    // left.
    EXPECT_EQ(bar->destructionLabel->GetText(), "0%");
    bar->SetDestructionPercent(c.reached);
    EXPECT_EQ(bar->destructionLabel->GetText(), c.shown);
    EXPECT_EQ(bar->IsStopReached(), c.stopReached);
  }
}

// A replay's scene load opens the replay's control window (taking one that
// is open) and starts it from the record's loot, with nothing shown yet;
// the score's destruction then shows on it.
TEST_F(ReplayControlWindowTest, AReplayStartsItsControlWindowFromTheRecordsLoot) {
  GameFlowController& flow = GameFlowController::Instance();
  // The pass without a bar comes first, before this test has opened one.
  for (const bool openBefore : {false, true}) {
    SCOPED_TRACE(openBefore);
    ReplayControlWindow* before = openBefore ? OpenBar() : nullptr;
    if (before != nullptr) {
      // Two stars and 40 percent give the reset something visible to clear; on a fresh bar the
      // later checks would pass without it.
      before->ShowStars(2);
      before->SetDestructionPercent(40);
    }
    flow.SetModeForTesting(GameMode::Replay);
    // Three different amounts, 100, 200 and 300, so that rows written in the wrong order would be
    // noticed.
    for (size_t n = 0; n < 3; ++n) flow.SetLootAvailable(n, static_cast<int32_t>(100 * (n + 1)));
    flow.OnSceneLoaded();
    ReplayControlWindow* window = ReplayControlWindow::GetOpen();
    ASSERT_NE(window, nullptr);
    if (before != nullptr) {
      // An open window has to be taken over, not replaced, or pointers held to it would refer to a
      // window no longer shown.
      EXPECT_EQ(window, before);
    }
    std::array<std::string, 3> left;
    for (size_t n = 0; n < 3; ++n) left[n] = window->lootLeftLabels[n]->GetText();
    EXPECT_EQ(left, (std::array<std::string, 3>{"100", "200", "300"}));
    EXPECT_EQ(window->lootTakenLabels[2]->GetText(), "0");
    EXPECT_EQ(window->destructionPercent, 0);
    for (const auto& star : window->stars) EXPECT_FALSE(star->IsVisible());
    // Goes through the flow's own route to the bar instead of calling the window, so the link
    // between the two is tested as well. 50 differs from the 40 set earlier.
    ASSERT_TRUE(FlowScreens::ReplayBar({{FlowScreens::ReplayCall::SetDestructionPercent, 50}}));
    EXPECT_EQ(window->destructionPercent, 50);
    // The second replay is a battle of its own.
    ResetBattleState();
  }
}

// The step and the pause are separate: a pause forces the scale to 0 but keeps the chosen step,
// and a speed click during the pause moves the step without starting time again. From x1, pause
// and one click show x2 at scale 0; resuming then applies 2.
TEST_F(ReplayControlWindowTest, TheSpeedButtonStepsTwoFourOneAndAPauseHoldsTheScaleAtZero) {
  ReplayControlWindow* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  const std::string speed = Text(ReplayControlWindow::kSpeedText);
  auto label = [&](const char* factor) { return SafeFormat::Format(speed, std::string(factor)); };
  EXPECT_EQ(bar->speedLabel->GetText(), label("x1"));
  const struct {
    const char* factor;
    float scale;
  } presses[] = {{"x2", 2.0f}, {"x4", 4.0f}, {"x1", 1.0f}};
  for (const auto& p : presses) {
    Click(bar->speedButton);
    EXPECT_EQ(bar->speedLabel->GetText(), label(p.factor));
    // Exact float comparison is fine here, as 0, 1, 2 and 4 are all represented exactly.
    EXPECT_EQ(engine::Time::timeScale(), p.scale);
  }
  Click(bar->pauseButton);
  // One click has to reach both the log, which feeds recorded commands, and the world, which runs
  // the battle. The icon shows what the next click will do, hence the play icon while paused.
  EXPECT_TRUE(BattleCommandLog::Instance().Paused);
  EXPECT_TRUE(BattleWorld::Instance().stopped);
  EXPECT_TRUE(bar->playIcon->IsVisible());
  EXPECT_FALSE(bar->pauseIcon->IsVisible());
  Click(bar->speedButton);
  EXPECT_EQ(bar->speedLabel->GetText(), label("x2"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "paused, the new step waits";
  Click(bar->pauseButton);
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_FALSE(BattleWorld::Instance().stopped);
  EXPECT_TRUE(bar->pauseIcon->IsVisible());
}

TEST_F(ReplayControlWindowTest, TheAbilityNoticeLastsThreeSecondsOfReplayTime) {
  BattleCommandLog::Instance().PlayerName = "Ada";
  ReplayControlWindow* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  // At four times the speed: gone after three quarters of a second.
  Click(bar->speedButton);
  // The second press matters: x1 goes to x2 and then to x4. At scale 4 a frame of 0.25 s counts as
  // one second of replay time, so two frames leave one second of the notice and the third uses it
  // up.
  Click(bar->speedButton);
  bar->ShowAbilityNotice(104);
  EXPECT_TRUE(bar->noticePanel->IsVisible());
  EXPECT_EQ(bar->noticeLabel->GetText(), SafeFormat::Format2(Text(ReplayControlWindow::kAbilityNoticeText),
                                                             std::string("Ada"), std::string()))
      << "an id without combat data names no ability";
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_TRUE(bar->noticePanel->IsVisible());
  Frame(0.25f);
  EXPECT_FALSE(bar->noticePanel->IsVisible());
  // Paused, the notice stays.
  bar->ShowAbilityNotice(104);
  Click(bar->pauseButton);
  // Twenty frames of 0.25 s are five real seconds, longer than the notice lasts, but at scale 0
  // they take nothing off its timer.
  for (int i = 0; i < 20; ++i) Frame(0.25f);
  EXPECT_TRUE(bar->noticePanel->IsVisible());
}

// Nothing is taken yet at a reset, so an offer of 100, 0 and 50 is wholly left. An offer of zero
// has no total to divide by and must read as 0 percent with an empty bar.
TEST_F(ReplayControlWindowTest, TheResetShowsTheOfferedLootAndAnEmptyOfferAsNothingLeft) {
  const struct {
    std::array<int32_t, 3> offer;
    const char* share;
    float bar;
  } cases[] = {{{100, 0, 50}, "100", 1.0f}, {{0, 0, 0}, "0", 0.0f}};
  for (const auto& c : cases) {
    // Set before OpenBar, because the opening's reset copies the offer from the flow.
    for (size_t n = 0; n < 3; ++n) GameFlowController::Instance().SetLootAvailable(n, c.offer[n]);
    ReplayControlWindow* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->lootLeftLabels[0]->GetText(), std::to_string(c.offer[0]));
    EXPECT_EQ(bar->lootTakenLabels[0]->GetText(), "0");
    EXPECT_EQ(bar->lootLeftPercentLabel->GetText(),
              SafeFormat::Format(Text(ReplayControlWindow::kLootLeftText), std::string(c.share)) + "%");
    // The bar runs from 0 to 1 while the label beside it shows the same share from 0 to 100.
    EXPECT_EQ(bar->lootLeftBar->GetValue(), c.bar);
  }
  ReplayControlWindow* bar = ReplayControlWindow::GetOpen();
  // The second argument is the amount originally on offer, not the rest: 2500 less 1000 taken
  // leaves 1,500. Both labels group thousands.
  bar->SetLootRow(1, 2500, 1000);
  EXPECT_EQ(bar->lootLeftLabels[1]->GetText(), "1,500");
  EXPECT_EQ(bar->lootTakenLabels[1]->GetText(), "1,000");
}

// Source 0 keeps the extras and source 1 hides them. The source is set before the bar opens
// because the choice is made at the opening, and the reopened bar has to follow the new value.
TEST_F(ReplayControlWindowTest, AChallengeReplayHidesTheFourExtras) {
  for (const uint8_t source : {uint8_t{0}, uint8_t{1}}) {
    BattleCommandLog::Instance().ReplaySource = source;
    ReplayControlWindow* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    for (const auto& extra : bar->ordinaryReplayExtras) EXPECT_EQ(extra->IsVisible(), source == 0);
  }
}

TEST_F(ReplayControlWindowTest, LeavingEndsTheReplayUnlessAWaitCoversTheScreen) {
  ReplayControlWindow* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  // An open wait window stands for a departure already under way; a second click on leave must not
  // start another. Once it closes, the same click closes the bar and stops the battle.
  ServerWaitWindow* wait = OpenWindow<ServerWaitWindow>();
  ASSERT_NE(wait, nullptr);
  Click(bar->leaveButton);
  EXPECT_TRUE(bar->IsOpen()) << "the departure under way keeps the bar";
  wait->Close(false);
  Click(bar->leaveButton);
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_TRUE(BattleWorld::Instance().stopped);
}

// Replaying again: the wait window covers the screen, replay mode starts
// over, and the bar's playing controls come back.
TEST_F(ReplayControlWindowTest, ReplayingAgainCoversTheScreenAndStartsTheReplayModeOver) {
  ReplayControlWindow* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  // Starting from the end state makes the return of the playing controls observable.
  bar->SetEndState(true);
  // Any mode but Replay will do, so that the mode read after the click can only come from the
  // click.
  GameFlowController::Instance().SetModeForTesting(GameMode::Attack);
  Click(bar->replayAgainButton);
  auto* wait = WindowManager::Instance().Get<ServerWaitWindow>();
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->IsOpen());
  EXPECT_EQ(GameFlowController::Instance().GetMode(), GameMode::Replay);
  EXPECT_FALSE(bar->endPanel->IsVisible());
  EXPECT_TRUE(bar->playPanel->IsVisible());
  EXPECT_TRUE(bar->runningExtra->IsVisible());
}

// Both directions are checked, since a replay played again returns from the end panel to the
// playing controls.
TEST_F(ReplayControlWindowTest, TheEndStateSwapsThePlayingControlsForTheEndPanel) {
  ReplayControlWindow* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  bar->SetEndState(true);
  EXPECT_TRUE(bar->endPanel->IsVisible());
  EXPECT_FALSE(bar->playPanel->IsVisible());
  EXPECT_FALSE(bar->runningExtra->IsVisible());
  bar->SetEndState(false);
  EXPECT_FALSE(bar->endPanel->IsVisible());
  EXPECT_TRUE(bar->playPanel->IsVisible());
}

TEST_F(ReplayControlWindowTest, ItsTextsStandWholeOnTheScreenEachOnAFill) {
  engine::Screen::SetResolution(1136, 640, true);
  // 320 is half the height of 640, so one interface unit covers one screen pixel.
  VeskerUI::Find()->interfaceCamera->SetOrthographicSize(320.0f);
  // Long names and six-digit loot stretch the labels, which is where cuts and overlaps would
  // appear first.
  BattleCommandLog::Instance().PlayerName = "A rather long player name";
  BattleCommandLog::Instance().OpponentName = "An opponent with a long name";
  ReplayControlWindow* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  bar->SetDestructionPercent(100);
  bar->SetLootRow(0, 123456, 654321);
  const std::vector<testing::DrawnText> texts = testing::DrawnTexts(*bar->transform());
  // Guards the loops below: with no texts collected they would have nothing to report and the test
  // would pass.
  EXPECT_GE(texts.size(), 8u);
  // ADD_FAILURE lets the test go on, so one run lists all offending texts and still reaches the
  // resolution reset at the end.
  for (const std::string& cut : testing::CutByTheScreen(texts)) ADD_FAILURE() << cut << " is cut by the screen";
  for (const std::string& pair : testing::CrossingTexts(texts)) ADD_FAILURE() << pair;
  // Over the battle a text reads only on a fill of its own window.
  for (const std::string& bare : testing::TextsWithoutFill(texts, *bar->transform())) {
    ADD_FAILURE() << bare << " floats over the battle";
  }
  engine::Screen::SetResolution(1280, 720, true);
}

}  // namespace
}  // namespace game
