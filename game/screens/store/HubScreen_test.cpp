// The catalogue window through the frame loop: which tab an open shows,
// the close's command, the tab lock, the counters and badges, and the
// tutorial's marks.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/screens/store/HubScreenFixture_test.h"

#include "engine/platform/AnalyticsSdk.h"
#include "game/api/ServerApi.h"
#include "game/models/BattleState.h"
#include "game/net/messages/player/BoardValueRequest.h"
#include "engine/runtime/WallClock.h"
#include "game/core/BuildConfig.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/models/PlayerData.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/kit/DrawnTexts_test.h"

namespace game {
namespace {

using HubWindowTest = testing::HubScreenTest;

// Each value is one way to reach an open window; the test's switch turns it into the calls a
// player's taps would cause.
enum class Opening { First, AfterTab4, Tab5InTheTutorial };
struct OpeningCase {
  const char* name;
  Opening opening;
  // Tabs count from 1 here while the settings keep them from 0, so an expected tab 4 is checked
  // there as 3.
  int32_t tab;
};

// Each case on a session of its own, with the tutorial done and tab 1 kept
// as the fixture leaves them.
class HubOpeningTest : public HubWindowTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(HubOpeningTest, OpeningChoosesTheTab) {
  const OpeningCase& c = GetParam();
  SCOPED_TRACE(c.name);
  switch (c.opening) {
    case Opening::First:
      OpenWindow<HubScreen>();
      break;
    case Opening::AfterTab4:
      OpenOn(4);
      // Closed before the second open, which names no tab: the 4 can then only come from what the
      // first open left behind.
      Hub()->Close();
      OpenWindow<HubScreen>();
      break;
    case Opening::Tab5InTheTutorial:
      // The tutorial has to wait before the open, because it is during the open that the asked tab
      // 5 becomes tab 2.
      WaitInTutorial();
      OpenOn(5);
      break;
  }
  ASSERT_NE(Hub(), nullptr);
  EXPECT_TRUE(Hub()->IsOpen());
  EXPECT_EQ(Hub()->GetCurrentTab(), c.tab);
  EXPECT_EQ(ClientSettings::Instance().GetCatalogueTab(), c.tab - 1) << "kept for the next open";
  Hub()->Close();
}

INSTANTIATE_TEST_SUITE_P(
    Openings, HubOpeningTest,
    ::testing::Values(OpeningCase{"the first open of the window shows tab 2", Opening::First, 2},
                      OpeningCase{"a later open shows the tab picked last", Opening::AfterTab4, 4},
                      OpeningCase{"tab 5 while the tutorial waits for tab 2 opens tab 2", Opening::Tab5InTheTutorial,
                                  2}));

// The list's cells on the buildings' and the offers' tabs: a cell's shown
// texts stand apart and on the cell's own backdrop.
TEST_F(HubWindowTest, ACellsTextsStandApartOnTheCellsBackdrop) {
  for (int32_t tab : {4, 5}) {
    SCOPED_TRACE(tab);
    HubScreen* hub = OpenOn(tab);
    ASSERT_NE(hub, nullptr);
    // The texts and backdrops below are read from what was drawn last, so a frame has to pass
    // after the open.
    Frame(0.1f);
    // With no cell the loop below would run zero times and the test would pass without having
    // checked anything.
    ASSERT_GT(CellCount(), 0);
    for (int32_t i = 0; i < std::min(CellCount(), 3); ++i) {
      ItemCell2D* cell = Cell(i);
      ASSERT_NE(cell, nullptr);
      const std::vector<testing::DrawnText> texts = testing::DrawnTexts(*cell->transform());
      // One text alone can cross nothing, so fewer than two would leave the next check empty.
      EXPECT_GE(texts.size(), 2u) << "cell " << i;
      // A failure is added for each crossing pair without leaving the loop, so one run reports
      // them all.
      for (const std::string& pair : testing::CrossingTexts(texts)) ADD_FAILURE() << "cell " << i << ": " << pair;
      const engine::Transform* back = cell->transform()->Find("Back");
      ASSERT_NE(back, nullptr);
      const engine::RasterDrawn* backdrop = nullptr;
      // The last entry under the cell's Back wins; entries whose renderer is gone are passed over
      // before they are read.
      for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
        if (d.renderer.Get() != nullptr && testing::Under(d.renderer->transform(), *back)) backdrop = &d;
      }
      ASSERT_NE(backdrop, nullptr) << "cell " << i << " draws its backdrop";
      for (const testing::DrawnText& t : texts) {
        // The edges count as inside: a text that ends exactly on the backdrop's border passes.
        EXPECT_TRUE(t.x0 >= backdrop->x0 && t.x1 <= backdrop->x1 && t.y0 >= backdrop->y0 && t.y1 <= backdrop->y1)
            << "cell " << i << ": " << t.text << " off the backdrop";
      }
    }
    hub->Close();
  }
}

TEST_F(HubWindowTest, TheTutorialsTabIsPointedAtAndTheOthersWaitForTheLock) {
  WaitInTutorial();
  ASSERT_TRUE(TutorialManager::Instance().IsAwaitingAction());
  // Asks for tab 1 on purpose: the tutorial's tab 2 must win over the tab the caller names.
  HubScreen* hub = OpenOn(1);
  EXPECT_EQ(hub->GetCurrentTab(), 2);
  EXPECT_TRUE(hub->tab2Pointer->IsVisible());
  EXPECT_FALSE(hub->tab1Pointer->IsVisible());
  // Just after the open the lock holds all six buttons, the pointed one included.
  for (int32_t tab = 1; tab <= 6; ++tab) EXPECT_FALSE(hub->TabButton(tab)->IsEnabled()) << tab;
  // Three frames of 0.25 s make 0.75 s, which is past the lock of half a second.
  Frame(0.25f);
  Frame(0.25f);
  Frame(0.25f);
  for (int32_t tab = 1; tab <= 6; ++tab) EXPECT_TRUE(hub->TabButton(tab)->IsEnabled()) << tab;
}

TEST_F(HubWindowTest, EveryCloseSendsTheBoardValueRequestWithOne) {
  // The flag travels with the message to the reply, which starts the HUD's
  // rank countdown only when it is not 0.
  static std::vector<int32_t> flags;
  // The list is static because the step below captures nothing, so it would keep its numbers if
  // the test ran twice in one process.
  flags.clear();
  ServerApi::SetScreenStep("RequestBoardValue", "HubWindowTest",
                           [](ServerRequest& m) { flags.push_back(static_cast<BoardValueRequest&>(m).flag); });
  HubScreen* hub = OpenOn(1);
  // The first close comes from the window's own button, the second from a direct call on another
  // tab; both have to send the request.
  Tap(hub->topButtonA.Get());
  EXPECT_FALSE(hub->IsOpen());
  OpenOn(3);
  hub->storeProducts.emplace_back();  // as the store tab read them
  hub->Close();
  // The step and the test server see the requests during the exchange, so nothing is counted
  // before it.
  Exchange();
  const auto sent = server_->CommandsOf(120014);
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(flags, (std::vector<int32_t>{1, 1}));
  // The same call and owner get an empty step, so the recording does not go on after this test.
  ServerApi::SetScreenStep("RequestBoardValue", "HubWindowTest", [](ServerRequest&) {});
  // The same object serves the next open, which is why the close itself has to empty the lists.
  EXPECT_EQ(Hub(), hub) << "kept for the process";
  EXPECT_TRUE(hub->tabEntries.empty()) << "its lists are forgotten";
  EXPECT_TRUE(hub->storeProducts.empty()) << "the store's products too";
}

TEST_F(HubWindowTest, ASecondTabWithinHalfASecondIsIgnored) {
  HubScreen* hub = OpenOn(1);
  // Opening locks the tabs as well; 0.75 s must pass before the first tap counts.
  Frame(0.25f);
  Frame(0.25f);
  Frame(0.25f);
  Tap(hub->tab2Button.Get());
  EXPECT_EQ(hub->GetCurrentTab(), 2);
  // Tried at 0 s and again at 0.25 s after the change to tab 2; neither tap may move the window.
  Tap(hub->tab3Button.Get());
  Frame(0.25f);
  Tap(hub->tab3Button.Get());
  EXPECT_EQ(hub->GetCurrentTab(), 2) << "0.25 s after the change";
  // Now 0.75 s have passed since the change, so the same tap works.
  Frame(0.25f);
  Frame(0.25f);
  Tap(hub->tab3Button.Get());
  EXPECT_EQ(hub->GetCurrentTab(), 3);
  EXPECT_EQ(CellCount(), 2) << "tab 3's two types";
}

TEST_F(HubWindowTest, TheHeaderShowsTheWalletAndTheBadgesWhatMayStillBePlaced) {
  SetWallet(1200, 300, 40, 75);
  // Places the one building of type 2 that takes tab 3's badge from 12 down to 11.
  Make(50, 2, 1);
  struct Case {
    const char* name;
    int64_t statCounter;
    // The flag as it stands before the open; the open sets it, so it is true afterwards in all
    // three cases.
    bool seen;
    std::string tab4;  // "" hidden
  };
  // Category 4 without its left-out types: 1 + 5 + 2 + 2 + 5 + 1 + 5 + 5.
  const Case cases[] = {
      {"counted once a special building was ever built", 1, false, "26"},
      {"hidden while the counter is 0", 0, false, ""},
      {"the same after the badge was seen", 1, true, "26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied first, so the tab 4 counter is the only stat a case can depend on.
    BattleStatsModel::Instance().values.clear();
    BattleStatsModel::Instance().values.insert_or_assign(std::string(HubScreen::kTab4BadgeStatKey), std::to_string(c.statCounter));
    ClientSettings::Instance().SetCatalogueSeen(c.seen);
    HubScreen* hub = OpenOn(1);
    EXPECT_EQ(hub->resource1Label->GetText(), "1,200");
    EXPECT_EQ(hub->premiumLabel->GetText(), "75");
    EXPECT_EQ(hub->tab3Badge->GetText(), "11") << "6 + 6, one of type 2 placed";
    EXPECT_TRUE(hub->tab3Badge->IsVisible());
    EXPECT_EQ(hub->tab2Badge->GetText(), "2");
    EXPECT_EQ(hub->tab4Badge->IsVisible(), !c.tab4.empty());
    if (!c.tab4.empty()) {
      // The text is compared only while the badge shows; a hidden badge may hold anything.
      EXPECT_EQ(hub->tab4Badge->GetText(), c.tab4);
    }
    EXPECT_FALSE(hub->tabBadgeA->IsVisible());
    EXPECT_TRUE(ClientSettings::Instance().IsCatalogueSeen());
    hub->Close();
  }
}

TEST_F(HubWindowTest, TheTutorialMarksItsTargetRowAndLocksTheRest) {
  WaitInTutorial();
  HubScreen* hub = OpenOn(2);
  ASSERT_EQ(hub->GetCurrentTab(), 2);
  // The test tables give tab 2 a single row, and it is not the target, so the tab has nothing but
  // a locked row.
  ASSERT_EQ(CellCount(), 1);
  EXPECT_FALSE(Cell(0)->IsEnabled()) << "type 62 is not the target (type 1)";
  EXPECT_TRUE(Shown(Cell(0), 24));
  EXPECT_TRUE(Shown(Cell(0), 27));
  EXPECT_FALSE(Shown(Cell(0), 20));
}

// The tutorial's row marks by what its step asks: the target type's row
// highlighted and the rest locked while it waits for the player, every row
// locked while a step with a target runs without waiting, none without a
// step row.
TEST_F(HubWindowTest, TheTutorialsStepDecidesWhichRowsItMarks) {
  // The waiting step points at tab 3 and its building type 2.
  std::vector<PackedTable> tables = CatalogueTables();
  // Only the tutorial's step table is replaced; the others stay as the fixture makes them.
  for (PackedTable& table : tables) {
    if (table.name == "tutorial_steps") {
      table = TablePacker::Pack("tutorial_steps", {{std::to_string(kActionStep), "3", "2", "0", "-", "0", "0", "0", "0"}});
    }
  }
  ResetTables();
  WriteTables(tables, {{18, 15, 1, 1, {0, 2}, 1}});
  const struct Case {
    const char* name;
    int32_t step;
    // State 7 makes the step wait for the player; with 0 the same step runs without waiting.
    int32_t state;
    bool type2Marked, type2Locked, type3Locked;
  } cases[] = {
      {"waiting: the target's row", kActionStep, 7, true, false, true},
      {"running without waiting: every row locked", kActionStep, 0, false, true, true},
      {"no step row: no marks", 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialManager& tutorial = TutorialManager::Instance();
    // Loaded after the tables were rewritten, so the tutorial works with the new step row.
    tutorial.LoadActions();
    tutorial.SetDone(false);
    tutorial.SetStep(c.step);
    tutorial.SetState(c.state);
    HubScreen* hub = OpenOn(3);
    ASSERT_EQ(hub->GetCurrentTab(), 3);
    ASSERT_EQ(CellCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
      // Rows are told apart by their id and not their place, so the test does not depend on the
      // list's order.
      const bool type2 = hub->tabEntries[static_cast<size_t>(i)]->id == 2;
      SCOPED_TRACE(type2 ? "type 2" : "type 3");
      const bool locked = type2 ? c.type2Locked : c.type3Locked;
      EXPECT_EQ(Shown(Cell(i), 28), type2 && c.type2Marked);
      EXPECT_EQ(Cell(i)->IsEnabled(), !locked);
      // Part 24 is the lock's picture and has to agree with the cell being disabled.
      EXPECT_EQ(Shown(Cell(i), 24), locked);
    }
    hub->Close();
    Frame(0.0f);
  }
}

TEST_F(HubWindowTest, AProductListThatTimedOutIsAskedForAgainWithTheNextStoreTab) {
  HubScreen* hub = OpenOn(1);
  // Set by hand in place of waiting for a real timeout.
  hub->storeLoadTimedOut = true;
  hub->SelectTab(2);
  EXPECT_TRUE(hub->storeLoadTimedOut) << "another tab keeps it";
  hub->SelectTab(HubScreen::kStoreTab);
  EXPECT_FALSE(hub->storeLoadTimedOut);
  // No exchange runs in this test, so the new request stays unanswered and the list empty.
  EXPECT_EQ(CellCount(), 0) << "the store's list waits for its reply";
}

TEST_F(HubWindowTest, TheInfoPanelsButtonLeadsToTheStoreTabOrTheLadder) {
  // The last case opens the ladder through the window manager, which needs its row first.
  LadderWindow::RegisterWindow();
  // Read from the game's own rule, so the cases stand exactly at the level and one below it.
  const int32_t needed = BattleState::GetUnlockLevel();
  // Chooses the header button that opens the panel: the fifth for Counter, the first for Resource.
  enum class View { Resource, Counter };
  struct Case {
    const char* name;
    View view;
    bool inTutorialStep140;
    int32_t mainLevel;
    bool hubOpen;
    // Checked even when the window has closed: leaving for the ladder must not change the tab.
    int32_t tab;
    bool ladder;
    bool notice;
  };
  const Case cases[] = {
      {"idle at the tutorial's step 140", View::Resource, true, needed, true, 1, false, false},
      {"a resource leads to the store tab", View::Resource, false, needed, true, HubScreen::kStoreTab, false, false},
      {"counter points below the level name it", View::Counter, false, needed - 1, true, 1, false, true},
      {"counter points at the level open the ladder", View::Counter, false, needed, false, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialManager::Instance().SetDone(!c.inTutorialStep140);
    TutorialManager::Instance().SetStep(c.inTutorialStep140 ? HubScreen::kTutorialDoneStep : 0);
    PlayerProfile::Instance().SetValue(1, c.mainLevel);
    HubScreen* hub = OpenOn(1);
    ASSERT_EQ(hub->GetCurrentTab(), 1);
    Tap(c.view == View::Counter ? hub->headerButton5.Get() : hub->headerButton1.Get());
    ASSERT_TRUE(hub->infoPanel.panel->IsVisible());
    Tap(dynamic_cast<InteractiveElement2D*>(hub->infoPanel.panelButton.Get()));
    // Only at the blocked tutorial step does the panel stay, because its button then does nothing.
    EXPECT_EQ(hub->infoPanel.panel->IsVisible(), c.inTutorialStep140);
    EXPECT_EQ(hub->IsOpen(), c.hubOpen);
    EXPECT_EQ(hub->GetCurrentTab(), c.tab);
    const LadderWindow* ladder = WindowManager::Instance().Get<LadderWindow>();
    EXPECT_EQ(ladder != nullptr && ladder->IsOpen(), c.ladder);
    EXPECT_EQ(TakeNotice(), c.notice ? "Level " + std::to_string(needed) + " needed" : "");
    // Closed here so that it does not stay open behind the rest of the test.
    if (ladder != nullptr && ladder->IsOpen()) WindowManager::Instance().Get<LadderWindow>()->Close();
    if (hub->IsOpen()) hub->Close();
  }
  // A tap on the panel itself only closes it; every open starts without it.
  HubScreen* hub = OpenOn(1);
  Tap(hub->headerButton5.Get());
  Tap(dynamic_cast<InteractiveElement2D*>(hub->infoPanel.panel.Get()));
  EXPECT_FALSE(hub->infoPanel.panel->IsVisible());
  EXPECT_FALSE(hub->IsInfoPanelOpen());
  EXPECT_EQ(hub->GetCurrentTab(), 1);
  // The window is closed with its panel open, to see that the next open hides it.
  Tap(hub->headerButton2.Get());
  hub->Close();
  hub = OpenOn(1);
  EXPECT_FALSE(hub->infoPanel.panel->IsVisible());
}

TEST_F(HubWindowTest, TheHeadersFirstResourceShowsHowFullItsLimitIs) {
  const struct {
    int32_t amount;
    int32_t limit;
    // The percentage is cut, not rounded: 1999 of 3000 is 66.6 and shows 66. A limit of 0 gives 0
    // and no division by zero.
    const char* percent;
  } cases[] = {{1500, 2000, "(75%)"}, {1999, 3000, "(66%)"}, {1500, 0, "(0%)"}};
  HubScreen* hub = OpenOn(1);
  // The window stays open over all cases, so every tap has to fill the panel anew.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    PlayerData::SetCapacity1(c.limit);
    SetWallet(c.amount, 0, 0, 0);
    Tap(hub->headerButton1.Get());
    ASSERT_TRUE(hub->infoPanel.panel->IsVisible());
    EXPECT_EQ(hub->infoPanel.percentLabel->GetText(), c.percent);
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The store tab's marker is the player's first look at the store: showing
// it records its milestone, and only then.
TEST_F(HubWindowTest, TheStoreTabsMarkerRecordsItsMilestoneOnlyWhileItShows) {
  const struct {
    const char* name;
    bool markerOn;
    int32_t tab;
    size_t milestones;
  } cases[] = {
      {"the store tab with its marker on", true, HubScreen::kStoreTab, 1},
      {"the store tab, marker off", false, HubScreen::kStoreTab, 0},
      {"another tab, marker on", true, 2, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    // Each case on a session of its own: no milestone of an earlier one counts.
    if (i > 0) RestartSession();
    // Switched on and started in every case, as each one runs on a fresh session.
    BuildConfig::MarketingSdkSwitch = true;
    engine::AnalyticsSdk::Start("test-analytics-key");
    ClientSettings::Instance().storeMarkerOn = c.markerOn;
    // Starts on a different tab from the one tapped, so the tap is a real change.
    HubScreen* hub = OpenOn(c.tab == HubScreen::kStoreTab ? 2 : 1);
    ASSERT_NE(hub, nullptr);
    for (int i = 0; i < 3; ++i) Frame(0.25f);  // past the tab lock
    Tap(c.tab == HubScreen::kStoreTab ? hub->tab6Button.Get() : hub->tab2Button.Get());
    ASSERT_EQ(hub->GetCurrentTab(), c.tab);
    EXPECT_EQ(hub->tab6Marker->IsVisible(), c.markerOn && c.tab == HubScreen::kStoreTab);
    // Only milestones with the marker's name count; others recorded by the session do not disturb
    // the test.
    size_t recorded = 0;
    for (const auto& milestone : engine::AnalyticsSdk::record().milestones) {
      recorded += milestone.name == HubScreen::kStoreMarkerScope ? 1 : 0;
    }
    EXPECT_EQ(recorded, c.milestones);
    hub->Close();
  }
  // The settings outlive this test, so the marker is put back off.
  ClientSettings::Instance().storeMarkerOn = false;
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Tab 5's lock countdowns: the rebuild puts up the one whose lock runs, the
// frame counts it down, and once the lock has passed it keeps its last text.
TEST_F(HubWindowTest, TabFivesLockCountdownShowsWhileItsLockRunsAndCountsDown) {
  constexpr int64_t kStart = 1'700'000'000'000;
  // The clock is held still, so the remaining seconds are exact numbers.
  engine::WallClock::SetFixedUtcMillis(kStart);
  TutorialManager::Instance().SetDone(true);
  const int64_t now = GameClock::NowSeconds();
  // One lock has 90 s to run and the other ended 5 s ago, so one open covers both outcomes.
  PlayerData::effectOfferLockUntil = now + 90;
  PlayerData::rankedEffectOfferLockUntil = now - 5;
  HubScreen* hub = OpenOn(5);
  ASSERT_NE(hub, nullptr);
  ASSERT_EQ(hub->GetCurrentTab(), 5);
  // The holder is what is shown or hidden; the label inside it only carries the text.
  Element2D* holderA = HubScreen::TimerHolder(hub->tab5TimerA);
  Element2D* holderB = HubScreen::TimerHolder(hub->tab5TimerB);
  ASSERT_TRUE(holderA != nullptr && holderB != nullptr);
  EXPECT_TRUE(holderA->IsVisible());
  EXPECT_EQ(hub->tab5TimerA->GetText(), DurationFormatter::Format(90));
  EXPECT_FALSE(holderB->IsVisible()) << "its lock has passed";

  // 30 s later 60 of the 90 remain; the frame's own 0.25 s does not count, as the clock is fixed.
  engine::WallClock::SetFixedUtcMillis(kStart + 30'000);
  Frame(0.25f);
  EXPECT_EQ(hub->tab5TimerA->GetText(), DurationFormatter::Format(60));
  EXPECT_FALSE(holderB->IsVisible());

  // 120 s is past the lock's 90, so this frame must leave the text alone and not write a negative
  // time.
  engine::WallClock::SetFixedUtcMillis(kStart + 120'000);
  Frame(0.25f);
  EXPECT_TRUE(holderA->IsVisible());
  EXPECT_EQ(hub->tab5TimerA->GetText(), DurationFormatter::Format(60)) << "the last text stays";
  hub->Close();
  // These fields are static and would carry the locks into later tests.
  PlayerData::effectOfferLockUntil = 0;
  PlayerData::rankedEffectOfferLockUntil = 0;
}

}  // namespace
}  // namespace game
