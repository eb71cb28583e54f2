// Showing the HUD: the layout by screen and device, the old devices'
// quality drop, listeners that a second showing does not double, and the
// test whether anything covers the HUD.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"
#include "game/api/BaseLevelTables_test.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/IosDevice.h"
#include "engine/io/QualitySettings.h"
#include "engine/io/Screen.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/base/PlayerProfile.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/buffs/BuffListWindow.h"
#include "game/screens/rewards/LevelUpPopup.h"
#include "game/models/PlayerData.h"
#include "game/models/TimedRewardModel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using engine::DeviceGeneration;

// Each row is checked directly through the static rule, so no window is opened here. Read
// together, the rows want a height of 999 or less and a width of about one and a half times the
// height, with an iPhone 6 or 6S at graphics 0 as the exception.
TEST(MainHudLayoutTest, TheWideLayoutNeedsALowWideScreenAndNotASixPhoneAtGraphicsZero) {
  struct Case {
    int32_t width, height;
    DeviceGeneration generation;
    int32_t graphics;
    bool wide;
  };
  // Neighbouring rows sit close to the limits. 1500 x 999 has a ratio of about 1.502 and is wide,
  // while 1497 x 999 at about 1.498 is not. 1920 x 1080 has ratio enough but is too high. The
  // iPhone 6 turns wide when only its graphics value goes from 0 to 1.
  const Case cases[] = {
      {1334, 750, DeviceGeneration::iPhone6, 0, false},   {1334, 750, DeviceGeneration::iPhone6S, 0, false},
      {1334, 750, DeviceGeneration::iPhone6, 1, true},    {1334, 750, DeviceGeneration::iPhone6S, 2, true},
      {1334, 750, DeviceGeneration::iPhone7, 0, true},    {1136, 640, DeviceGeneration::Unknown, 0, true},
      {1024, 768, DeviceGeneration::Unknown, 1, false},   {2048, 1536, DeviceGeneration::Unknown, 1, false},
      {1920, 1080, DeviceGeneration::Unknown, 1, false},  {1500, 999, DeviceGeneration::Unknown, 1, true},
      {1499, 1000, DeviceGeneration::Unknown, 1, false},  {1497, 999, DeviceGeneration::Unknown, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MainHudWindow::UsesWideLayout(c.width, c.height, c.generation, c.graphics), c.wide)
        << c.width << "x" << c.height << " generation " << static_cast<int>(c.generation) << " graphics "
        << c.graphics;
  }
}

// Inside namespace game a plain testing:: means game::testing, so the library's own names need the
// leading colons seen further down. The fixtures of the later suites all derive from this one and
// inherit its reset before and after a test.
class MainHudShowTest : public testing::ApiTest {
 protected:
  // The base fixture comes first, then the reset, then the window rows. RegisterRows is virtual
  // and is called from SetUp rather than from a constructor, so a derived fixture's version really
  // runs.
  void SetUp() override {
    ApiTest::SetUp();
    ResetDevice();
    RegisterRows();
  }
  // The hook by which a derived fixture adds windows of its own. An override has to call this
  // version too, or the HUD has no row and cannot be opened by the tests.
  virtual void RegisterRows() { MainHudWindow::RegisterWindow(); }
  void TearDown() override {
    ResetDevice();
    ApiTest::TearDown();
  }
  // The profile singleton and the static input flag outlive a window. Without this, a test that
  // ends while the input lock runs would leave hudInputReady false for the next one, and a
  // building level set by the quality cases would stay.
  static void ResetDevice() {
    PlayerProfile::Instance().Reset();
    MainHudWindow::hudInputReady = true;
  }
  // Closed and opened again, as the home scene does after a battle.
  static void Reopen(MainHudWindow* hud) {
    // The same handler is closed and opened, with no new instance made here, so whatever an
    // opening does happens a second time on fields that are already filled.
    hud->Close();
    hud->Open();
  }
};

// buffButton, buffPanel, buffLevelBadge and buffTimerLabel are aliases that point either at the
// standard group or at the wide one. The test opens one HUD under two settings and checks that all
// four aliases move together.
TEST_F(MainHudShowTest, EachOpeningUsesTheBuffGroupOfTheLayoutThenChosen) {
  // 1334 x 750 meets the size rule of the wide layout, so here only the phone generation and the
  // graphics value decide. All three settings are made before the HUD opens, since the opening
  // makes the choice.
  engine::Screen::SetResolution(1334, 750, true);
  engine::IosDevice::SetGeneration(DeviceGeneration::iPhone6);
  ClientSettings::Instance().SetGraphicsLevel(0);
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(MainHudWindow::currentInstance.Get(), hud);
  EXPECT_EQ(hud->buffButton.Get(), hud->standardBuffButton.Get());
  EXPECT_EQ(hud->buffPanel.Get(), hud->standardBuffPanel.Get());
  EXPECT_EQ(hud->buffLevelBadge.Get(), hud->standardBuffLevelBadge.Get());
  EXPECT_EQ(hud->buffTimerLabel.Get(), hud->standardBuffTimerLabel.Get());
  EXPECT_TRUE(hud->standardBuffButton->IsVisible());
  EXPECT_FALSE(hud->wideBuffButton->IsVisible()) << "the unused group shows no empty button";

  // Only the graphics value changes, from 0 to 1. By the table of the first test the same iPhone 6
  // at the same resolution now takes the wide group.
  ClientSettings::Instance().SetGraphicsLevel(1);
  Reopen(hud);
  Frame(0.25f);
  // The pointer must still be the manager's HUD. This shows that an existing instance changes its
  // layout, and it keeps the reads through hud below meaningful.
  ASSERT_EQ(WindowManager::Instance().Get<MainHudWindow>(), hud) << "the HUD is kept";
  EXPECT_EQ(hud->buffButton.Get(), hud->wideBuffButton.Get());
  EXPECT_EQ(hud->buffPanel.Get(), hud->wideBuffPanel.Get());
  EXPECT_EQ(hud->buffLevelBadge.Get(), hud->wideBuffLevelBadge.Get());
  EXPECT_EQ(hud->buffTimerLabel.Get(), hud->wideBuffTimerLabel.Get());
  EXPECT_TRUE(hud->wideBuffButton->IsVisible());
  EXPECT_FALSE(hud->standardBuffButton->IsVisible());
  // Shown again with the display's elements, the unused one stays hidden.
  hud->screen->SetActive(false);
  // Switching the whole screen off and on must not bring the unused button back. For that button
  // the object's own active flag is read, which tells that it was itself switched off and not
  // merely hidden by a parent.
  hud->screen->SetActive(true);
  EXPECT_TRUE(hud->wideBuffButton->IsVisible());
  EXPECT_FALSE(hud->standardBuffButton->gameObject()->activeSelf());
  // Only the chosen group's button is in the lock's list.
  const auto listed = [hud](const engine::Ref<Button2D>& b) {
    // Compares by address, so a different button of the same kind or name does not count as
    // listed.
    for (const auto& entry : hud->buttonList) {
      if (entry.Get() == b.Get()) return true;
    }
    return false;
  };
  EXPECT_TRUE(listed(hud->wideBuffButton));
  EXPECT_FALSE(listed(hud->standardBuffButton));
}

// Each case on a session of its own: the windows of one never reach the next.
struct NotchCase {
  // A phone and the distance, in the display's units, by which the left-hand elements are expected
  // to move inwards on it.
  DeviceGeneration generation;
  float shift;
};

// The HUD fixture already brings the test base class, so only the parameter interface is added.
// Deriving from TestWithParam as well would bring in a second test base.
class MainHudNotchTest : public MainHudShowTest, public ::testing::WithParamInterface<NotchCase> {};

// The generation is set before the HUD opens, so the opening already sees the phone. Each expected
// value is the element's ordinary x plus the shift: the player panel stands at -376 + 50 = -326 on
// the iPhone X and stays at -376 on the iPhone 7.
TEST_P(MainHudNotchTest, OnTheNotchedPhoneWhatFollowsTheLeftEdgeMovesInWithItsMarks) {
  const auto [generation, shift] = GetParam();
  SCOPED_TRACE(static_cast<int>(generation));
  engine::IosDevice::SetGeneration(generation);
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  // The badge and the commander button are shown first, because an element takes its screen edge
  // when it first shows. The frame after that lets the placement settle before the positions are
  // read.
  hud->inboxCountBadge->SetVisible(true);
  hud->commanderButton->SetVisible(true);
  Frame(0.05f);
  // A generic lambda, since the elements measured here are held by handles of different types.
  const auto x = [](const auto& element) { return element->transform()->localPosition().x; };
  EXPECT_FLOAT_EQ(x(hud->playerPanel), -376.0f + shift);
  EXPECT_FLOAT_EQ(x(hud->playerNameLabel), -376.0f + shift);
  EXPECT_FLOAT_EQ(x(hud->inboxButton), -440.0f + shift);
  EXPECT_FLOAT_EQ(x(hud->commanderButton), -440.0f + shift);
  // The inbox's count stays on its button's corner.
  EXPECT_FLOAT_EQ(x(hud->inboxCountBadge) - x(hud->inboxButton), 32.0f);
  EXPECT_FLOAT_EQ(x(hud->battleButton), 424.0f) << "the right-hand corner stays";
}

// The iPhone 7 row is the counterpart with a shift of 0: the same positions must come out unmoved
// there.
INSTANTIATE_TEST_SUITE_P(Phones, MainHudNotchTest,
                         ::testing::Values(NotchCase{DeviceGeneration::iPhoneX, 50.0f},
                                           NotchCase{DeviceGeneration::iPhone7, 0.0f}));

// The main building's level, the device, and whether opening the HUD with both is expected to
// lower the quality.
struct QualityCase {
  int32_t level;
  DeviceGeneration generation;
  bool drops;
};

class MainHudQualityTest : public MainHudShowTest, public ::testing::WithParamInterface<QualityCase> {};

// The drop is a side effect of opening the HUD, so the device and the building level must both be
// in place before OpenWindow.
TEST_P(MainHudQualityTest, FromMainBuildingLevelEightAnOldDeviceDropsToTheLowestQuality) {
  const QualityCase& c = GetParam();
  SCOPED_TRACE(::testing::Message() << "level " << c.level << " generation " << static_cast<int>(c.generation));
  engine::IosDevice::SetGeneration(c.generation);
  PlayerProfile::Instance().SetValue(MainSceneController::kMainBuildingType, c.level);
  // The settings are read before the opening and not written down as constants. A case without a
  // drop then compares with whatever the run started from, and a case with one can put the old
  // values back.
  const int32_t level = engine::QualitySettings::GetQualityLevel();
  const int32_t limit = engine::QualitySettings::masterTextureLimit();
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.drops ? 0 : level);
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), c.drops ? 4 : limit);
  // The rest concerns a second drop, which only a device that dropped the first time can show.
  if (!c.drops) return;
  // Again at every opening: the quality raised back to where it stood
  // drops once more.
  engine::QualitySettings::SetQualityLevel(level);
  // Both values are restored before the HUD reopens. If they were left at 0 and 4, the two checks
  // below would hold even if the second opening did nothing.
  engine::QualitySettings::SetMasterTextureLimit(limit);
  Reopen(hud);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 4);
}

// The iPhone 4 rows at 7 and 8 fix the level limit. At level 8 the iPhone, iPhone 4 and first iPad
// mini drop, while the iPhone 5, the fourth iPad and an unknown device keep their quality. The
// iPhone 6 row at 12 shows that a higher level alone is not enough.
INSTANTIATE_TEST_SUITE_P(Devices, MainHudQualityTest,
                         ::testing::Values(QualityCase{7, DeviceGeneration::iPhone4, false},
                                           QualityCase{8, DeviceGeneration::iPhone4, true},
                                           QualityCase{8, DeviceGeneration::iPhone, true},
                                           QualityCase{8, DeviceGeneration::iPadMini1Gen, true},
                                           QualityCase{8, DeviceGeneration::iPhone5, false},
                                           QualityCase{8, DeviceGeneration::iPad4Gen, false},
                                           QualityCase{12, DeviceGeneration::iPhone6, false},
                                           QualityCase{8, DeviceGeneration::Unknown, false}));

// Showing wires the buttons, so a second showing could add each listener twice and run a handler
// twice for one tap. The test compares the listener counts before and after, then checks the
// effect with a real tap.
TEST_F(MainHudShowTest, ShowingAgainLeavesOnePressAndOneClickListenerPerButton) {
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  ASSERT_FALSE(hud->buttonList.empty());
  // Returns press and click counts in list order. Comparing two such vectors compares button by
  // button, so one listener gained here and one lost there does not cancel out.
  const auto counts = [hud] {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& button : hud->buttonList) {
      out.emplace_back(button->GetListenerCount(UiEventKind::Press), button->GetListenerCount(UiEventKind::Click));
    }
    return out;
  };
  const auto first = counts();
  const size_t listed = hud->buttonList.size();
  Reopen(hud);
  // Show is called on a HUD that Reopen has just opened, so a showing without a closing before it
  // is covered as well.
  hud->Show();
  Frame(0.25f);
  ASSERT_EQ(hud->buttonList.size(), listed);
  // An unchanged list size could still hide one button listed twice in place of another.
  // Collecting addresses in a set shows it, because duplicates shrink the set below the list's
  // size.
  std::set<const InteractiveElement2D*> distinct;
  for (const auto& button : hud->buttonList) distinct.insert(button.Get());
  EXPECT_EQ(distinct.size(), listed) << "each listed button once";
  EXPECT_EQ(counts(), first);
  // Each button in the list has exactly one press listener. The click count may be 0, so only its
  // upper limit is checked here, and the four buttons below are held to exactly one.
  for (const auto& [press, click] : counts()) {
    EXPECT_EQ(press, 1);
    EXPECT_LE(click, 1);
  }
  // A braced list in a range-for must have a single element type. The casts bring the pointers to
  // Element2D*, as menuButton and inboxButton are not cast.
  for (Element2D* button : {static_cast<Element2D*>(hud->catalogueButton.Get()), hud->menuButton.Get(),
                            static_cast<Element2D*>(hud->battleButton.Get()), hud->inboxButton.Get()}) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetListenerCount(UiEventKind::Press), 1);
    EXPECT_EQ(button->GetListenerCount(UiEventKind::Click), 1);
  }
  // The debug input confirms on its press and is not locked with the rest.
  EXPECT_EQ(hud->debugFieldAButton->GetListenerCount(UiEventKind::Press), 1);
  EXPECT_EQ(hud->debugFieldAButton->GetListenerCount(UiEventKind::Click), 0);

  // One tap runs the handler once: one lock, and the side menu its press
  // closed stays closed.
  hud->sideMenuOpen = true;
  // The side menu is open at this point, so the press has something to close. Touch began brings
  // the press and touch ended completes the tap. A doubled click handler would leave two entries
  // in lockTimers where one is expected.
  hud->catalogueTab5Button->OnTouchBegan(0.0f, 0.0f);
  EXPECT_FALSE(hud->sideMenuOpen);
  hud->catalogueTab5Button->OnTouchEnded(0.0f, 0.0f);
  EXPECT_EQ(hud->lockTimers.size(), 1u);
  EXPECT_FALSE(MainHudWindow::hudInputReady);
  // Seven frames of 0.25 s make 1.75 s. Six would end exactly on 1.5 s, where rounding could
  // decide the result, so one more is run.
  for (int i = 0; i < 7; ++i) Frame(0.25f);  // the lock's 1.5 s
  EXPECT_TRUE(MainHudWindow::hudInputReady);
}

// A window that covers the HUD.
class CoveringWindow : public Screen2DHandler {};
// The base action bar, shown.
class ShownBar : public Screen2DHandler {};

// The parameter is an index into a table of cases. Two parameterised suites use this fixture under
// alias names, each with a table of its own, and one plain TEST_F uses it too, which must not call
// GetParam.
class MainHudOnTopTest : public MainHudShowTest, public ::testing::WithParamInterface<size_t> {
 protected:
  // The HUD's own row is kept by calling the parent's version first. The further rows each have a
  // number of their own.
  void RegisterRows() override {
    MainHudShowTest::RegisterRows();
    Register<CoveringWindow>(9101);
    Register<LadderWindow>(9102);
    Register<ModeFrameWindow>(9103);
    // The bar is registered under the manager's key for the main menu panel, with a path naming
    // its prefab. That path must equal the one registered just below, as it is the link from the
    // row to the factory.
    WindowManager::Instance().AddRow(9104, std::string(WindowManager::kMainMenuPanelKey), "Test/ShownBar");
    // This factory builds the bar in code. The handler is given its screen here, before the root
    // is returned, so that it is complete when AddBar opens it.
    engine::Prefabs::Register("Test/ShownBar", [](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("Bar", parent);
      auto* screen = root->AddComponent<Screen2D>();
      screen->SetVisible(true);
      root->AddComponent<ShownBar>()->screen = screen;
      return root;
    });
  }
  // The HUD with its level-up panel, covered by another window and the
  // mode frame, its side menu open.
  static void CoverHudWithSideMenuOpen(MainHudWindow*& hud, ModeFrameWindow*& frame) {
    // The results go out through reference parameters because the ASSERT macros need a function
    // that returns void. A failed ASSERT leaves only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    hud = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud, nullptr);
    // The panel alone is enough to keep the HUD from being on top, as the table below has it. With
    // the covering window and the mode frame added, a later answer of true can only come from the
    // tutorial or battle state.
    hud->levelUpPanel->SetVisible(true);
    OpenWindow<CoveringWindow>();
    frame = OpenWindow<ModeFrameWindow>();
    // Set after the windows have opened, so that their opening cannot change it before the test
    // looks.
    hud->sideMenuOpen = true;
  }
  static void AddBar() {
    // Asks by the same key as the row added in RegisterRows and creates the bar on first use. Open
    // must follow, since creating a handler does not stand for an opened window.
    Screen2DHandler* bar = WindowManager::Instance().GetOrCreate(WindowManager::kMainMenuPanelKey);
    ASSERT_NE(bar, nullptr);
    bar->Open();
  }
};

struct OnTopCase {
  const char* name;
  // The first three flags say what is opened: the HUD, the action bar, and the LadderWindow as
  // battle entry. covering opens one more window, and levelUp and overlay show a panel of the HUD
  // itself.
  bool hud, bar, battleEntry, covering, levelUp, overlay;
  bool onTop;
  // The default lets a row leave this out. Only the last row sets it.
  bool coveringClosed = false;  // the other window opened and closed again
};
// The rows pair up to show what matters. The battle entry with the bar leaves the HUD on top, the
// same entry without the bar does not. Another window counts against the HUD while it is open and
// no longer once it has closed. With no window opened at all the answer is true.
const OnTopCase kOnTopCases[] = {
    {"nothing registered", false, false, false, false, false, false, true},
    {"another window without the HUD", false, false, false, true, false, false, false},
    {"the HUD alone", true, false, false, false, false, false, true},
    {"with the bar", true, true, false, false, false, false, true},
    {"with the bar and the battle entry", true, true, true, false, false, false, true},
    {"with the battle entry, no bar", true, false, true, false, false, false, false},
    {"with another window", true, false, false, true, false, false, false},
    {"with bar, battle entry and another", true, true, true, true, false, false, false},
    {"the level-up panel shows", true, false, false, false, true, false, false},
    {"the intro overlay shows", true, true, false, false, false, true, false},
    {"another window closed again", true, false, false, true, false, false, true, true},
};

using MainHudOnTopCaseTest = MainHudOnTopTest;

// The alias gives this suite a name of its own, so it can have its own instantiation. The windows
// are opened in a fixed order: the HUD, the bar, the battle entry, then the covering window.
TEST_P(MainHudOnTopCaseTest, TheHudIsOnTopAloneWithTheBarOrWithBarAndBattleEntry) {
  const OnTopCase& c = kOnTopCases[GetParam()];
  SCOPED_TRACE(c.name);
  if (c.hud) {
    MainHudWindow* hud = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud, nullptr);
    // Both panels are set either way, visible or hidden, so the result depends on the row and not
    // on how a fresh HUD shows them.
    hud->levelUpPanel->SetVisible(c.levelUp);
    hud->overlayPanel->SetVisible(c.overlay);
  }
  if (c.bar) AddBar();
  if (c.battleEntry) {
    ASSERT_NE(OpenWindow<LadderWindow>(), nullptr);
  }
  if (c.covering) {
    CoveringWindow* covering = OpenWindow<CoveringWindow>();
    // A closed window may still be known to the manager. The row expects true, so the test for
    // being on top has to look at whether a window is open, not whether it exists.
    if (c.coveringClosed) covering->Close();
  }
  EXPECT_EQ(MainHudWindow::IsHudOnTop(), c.onTop);
}

// Range leaves out its end, so the indices run from 0 to the last row, and a row added to the
// table is run without a change here. The size_t{0} makes the type match the fixture's parameter.
INSTANTIATE_TEST_SUITE_P(Windows, MainHudOnTopCaseTest, ::testing::Range(size_t{0}, std::size(kOnTopCases)));

using MainHudTutorialStepTest = MainHudOnTopTest;
// Both ends of the span and their neighbours: 40 and 61 lie just outside, 41 and 60 are the first
// and last steps inside, and 50 stands for the middle.
constexpr int32_t kTutorialSteps[] = {40, 41, 50, 60, 61};

// The same covered HUD is used for each step. Outside the span everything must stay as it was, so
// a step that closed the menu too early or too late fails as surely as one that never closed it.
TEST_P(MainHudTutorialStepTest, DuringStepsFortyOneToSixtyTheSideMenuClosesAndTheHudIsOnTop) {
  const int32_t step = kTutorialSteps[GetParam()];
  MainHudWindow* hud = nullptr;
  ModeFrameWindow* frame = nullptr;
  ASSERT_NO_FATAL_FAILURE(CoverHudWithSideMenuOpen(hud, frame));
  // The step is set only after the cover stands, so there is an open side menu and an open mode
  // frame for it to act on.
  TutorialManager::Instance().SetStep(step);
  const bool within = step >= 41 && step <= 60;
  // Asked first, so the two checks below read the state that setting the step and asking this
  // question have left.
  EXPECT_EQ(MainHudWindow::IsHudOnTop(), within);
  EXPECT_EQ(hud->sideMenuOpen, !within);
  EXPECT_EQ(frame->IsOpen(), !within);
}

// Runs over the step table by index, in the same way as the cases above.
INSTANTIATE_TEST_SUITE_P(Steps, MainHudTutorialStepTest, ::testing::Range(size_t{0}, std::size(kTutorialSteps)));

// The first tutorial battle counts as on top whatever shows.
TEST_F(MainHudOnTopTest, TheFirstTutorialBattleCountsAsOnTopWhateverShows) {
  // Starts from the same covered HUD as the step cases, so that a true result cannot come from an
  // uncovered one.
  MainHudWindow* hud = nullptr;
  ModeFrameWindow* frame = nullptr;
  ASSERT_NO_FATAL_FAILURE(CoverHudWithSideMenuOpen(hud, frame));
  // Step 61 is just past the span that puts the HUD on top. The assertion after it fixes the
  // starting point as false, without which the final true would prove nothing.
  TutorialManager::Instance().SetStep(61);
  ASSERT_FALSE(MainHudWindow::IsHudOnTop());
  GameFlowController::Instance().BeginFirstTutorialBattle();
  // Step 0 also lies outside 41 to 60, so the answer below comes from the battle and not from the
  // step rule.
  TutorialManager::Instance().SetStep(0);
  EXPECT_TRUE(MainHudWindow::IsHudOnTop());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// What the HUD opens for the player: the level a reply raised (a level the
// sign-in first learns opens nothing) with the reveal that follows it, and
// the buff group's list of buffs.
class MainHudOpensTest : public MainHudShowTest {};

// The level is driven through PlayerData and the effects are read from the popup, the HUD and its
// bar. Both popup windows must be registered before a level rises or a button is clicked, since
// the HUD opens them through the manager.
TEST_F(MainHudOpensTest, ARisenLevelShowsTheLevelPopupAndTheBuffGroupListsTheBuffs) {
  // The level rows of this test, whatever an earlier test preloaded.
  game::testing::WriteBaseLevelTables(
      {game::testing::CellRow(6, {{0, "1"}}), game::testing::CellRow(6, {{0, "2"}, {1, "100"}})});
  LevelUpPopup::RegisterWindow();
  BuffListWindow::RegisterWindow();
  MainHudWindow* hud = WindowManager::Instance().GetOrCreate<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  hud->Open();
  // These two assertions check that the rows written above are the ones in use: level 2 begins at
  // 100, so 0 gives level 1 and 150 gives level 2.
  ASSERT_EQ(PlayerData::LevelForExperience(0), 1);
  ASSERT_EQ(PlayerData::LevelForExperience(150), 2);
  // The popup may never have been created, in which case the manager has none. That counts as not
  // open.
  const auto popupOpen = [] {
    auto* popup = WindowManager::Instance().Get<LevelUpPopup>();
    return popup != nullptr && popup->IsOpen();
  };
  // The first call may be the one that first learns the level and the second repeats it. Neither
  // is a rise, so no popup and no pending reveal may follow.
  PlayerData::SetExperience(0);
  PlayerData::SetExperience(0);
  EXPECT_FALSE(popupOpen()) << "the same level";
  EXPECT_FALSE(hud->levelUpRevealPending);
  ASSERT_TRUE(hud->experienceBar);
  // If both fractions were equal, the check on the bar further down would pass without the panel
  // being redrawn.
  ASSERT_NE(MainHudWindow::ExperienceFraction(0, 1), MainHudWindow::ExperienceFraction(150, 2));
  // Going from 0 to 150 passes the limit of 100, so the level rises from 1 to 2. No refresh is
  // called by the test; the popup, the pending reveal and the new bar value must all follow from
  // this one call.
  PlayerData::SetExperience(150);
  EXPECT_TRUE(popupOpen());
  EXPECT_TRUE(hud->levelUpRevealPending) << "the reveal waits for the popup";
  EXPECT_FLOAT_EQ(hud->experienceBar->GetValue(), MainHudWindow::ExperienceFraction(150, 2))
      << "the open HUD redraws its player panel";
  WindowManager::Instance().Get<LevelUpPopup>()->Close();

  ASSERT_TRUE(hud->buffShopButton);
  // The click is raised on the button directly, without a touch, so only the click handler is
  // under test.
  hud->buffShopButton->Raise(UiEventKind::Click);
  auto* list = WindowManager::Instance().Get<BuffListWindow>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsOpen());
}

// Over the world the display's texts stand on fills of its own drawn before
// them: the base never shows through a number of the wallet.
TEST_F(MainHudShowTest, TheDisplaysShownTextsStandOnItsOwnFills) {
  // A named local, so the root stays for the whole test. An unnamed temporary would be gone at the
  // end of this statement.
  const testing::ScopedKitRoot kit;
  // The default name on the player's panel and the pass's word on its
  // countdown among them.
  ASSERT_TRUE(testing::LoadTextsForTesting(
      {"Player", "Pass"}, {std::string(MainHudWindow::kDefaultNameKey), std::string(MainHudWindow::kPassCaptionKey)}));
  AccountSession::Instance().SetNickname("");
  // The claimed state is set so that the timer panel shows, which is asserted below. The model is
  // a singleton, so it is reset once the panel has been refreshed and does not carry over into
  // other tests.
  TimedRewardModel::Instance().state = TimedRewardState::Claimed;
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  hud->RefreshPlayerPanel();
  hud->RefreshTimerPanels();
  ASSERT_TRUE(hud->playerTimerPanel && hud->playerTimerPanel->IsVisible());
  TimedRewardModel::Instance().Reset();
  Frame(0.25f);
  engine::SoftwareRaster::DrawScreen();
  const std::vector<engine::RasterDrawn>& list = engine::SoftwareRaster::LastDrawList();
  // The list holds the draws of the whole screen. The group picks out those of the HUD, so a fill
  // that belongs to something else cannot count as the HUD's own.
  const int group = engine::SoftwareRaster::DrawGroupOf(*hud->transform());
  int texts = 0;
  // An index is used because the position in the list is the drawing order, and the search below
  // needs to know what came before this text.
  for (size_t i = 0; i < list.size(); ++i) {
    const engine::RasterDrawn& d = list[i];
    const engine::MeshRenderer* renderer = d.renderer.Get();
    // Draws of other groups, draws that put down no pixel and draws whose renderer is gone are
    // passed over.
    if (d.group != group || d.pixels == 0 || renderer == nullptr) continue;
    const auto* text = renderer->gameObject()->GetComponent<UITextInstance>();
    if (text == nullptr || text->GetText().empty()) continue;
    ++texts;
    const int x = (d.x0 + d.x1) / 2, y = (d.y0 + d.y1) / 2;
    // Only the entries before i are searched, since a fill drawn later would lie over the text and
    // not behind it. The text's middle must fall in the fill, whose right and upper ends are
    // excluded: a fill from 10 to 20 holds 10 but not 20.
    const bool onFill = std::any_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), [&](const engine::RasterDrawn& c) {
      return c.group == group && c.cover && x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
    });
    EXPECT_TRUE(onFill) << "'" << text->GetText() << "' of " << renderer->transform()->parent()->gameObject()->name();
  }
  // Without this the loop could find no text at all and the test would still pass.
  EXPECT_GT(texts, 0) << "the display shows texts";
}

// The wallet's and the player panel's meters draw their fills: each
// resource's along its cell's foot, inside the cell's own fill and under
// its amount, clear of it. A player who has chosen no name reads the
// content's word for one.
TEST_F(MainHudShowTest, TheMetersDrawInsideTheirCellsUnderTheAmountsAndANamelessPlayerHasAName) {
  const testing::ScopedKitRoot kit;
  ASSERT_TRUE(testing::LoadTextsForTesting({"Player"}, {std::string(MainHudWindow::kDefaultNameKey)}));
  AccountSession::Instance().SetNickname("");
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  hud->RefreshPlayerPanel();
  ASSERT_TRUE(hud->playerNameLabel);
  EXPECT_EQ(hud->playerNameLabel->GetText(), "Player");
  // The three resource meters and the experience bar are put at half, so each fill has an extent
  // to be drawn and measured. The amounts below get a text for the same reason.
  for (ProgressBar2D* bar : {hud->resourceBars[0].Get(), hud->resourceBars[1].Get(), hud->resourceBars[2].Get(),
                             hud->experienceBar.Get()}) {
    ASSERT_TRUE(bar != nullptr && bar->fill) << "a meter with a fill";
    bar->SetValue(0.5f);
  }
  for (const engine::Ref<Label2D>& amount : hud->resourceLabels) {
    ASSERT_TRUE(amount);
    amount->SetText("1,500");
  }
  Frame(0.25f);
  engine::SoftwareRaster::DrawScreen();
  const std::vector<engine::RasterDrawn>& list = engine::SoftwareRaster::LastDrawList();
  // What was drawn of an object, or of a child of it (a text, a fill).
  const auto drawn = [&](const engine::Transform* of, bool child) -> const engine::RasterDrawn* {
    for (const engine::RasterDrawn& d : list) {
      const engine::MeshRenderer* renderer = d.renderer.Get();
      if (renderer == nullptr || d.pixels == 0) continue;
      const engine::Transform* at = child ? renderer->transform()->parent() : renderer->transform();
      if (at == of && (!child || d.cover || renderer->gameObject()->GetComponent<UITextInstance>() != nullptr)) return &d;
    }
    return nullptr;
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::RasterDrawn* meter = drawn(hud->resourceBars[i]->fill->transform(), false);
    const engine::RasterDrawn* text = drawn(hud->resourceLabels[i]->transform(), true);
    // The cells are found by name and counted from 1, so index 0 looks for Resource1Cell.
    const engine::RasterDrawn* cell = drawn(hud->transform()->Find("Resource" + std::to_string(i + 1) + "Cell"), true);
    ASSERT_TRUE(meter != nullptr && text != nullptr && cell != nullptr);
    EXPECT_TRUE(cell->cover) << "the cell's own fill";
    // The four comparisons put the meter inside the cell, where equal edges are allowed. As rows
    // count upwards, y1 is the upper edge, and the last check wants the meter's upper edge at or
    // below the text's lower one.
    EXPECT_GE(meter->x0, cell->x0);
    EXPECT_LE(meter->x1, cell->x1);
    EXPECT_GE(meter->y0, cell->y0);
    EXPECT_LE(meter->y1, cell->y1);
    // The raster counts rows upwards.
    EXPECT_LE(meter->y1, text->y0) << "under the amount's ink";
  }
  const engine::RasterDrawn* experience = drawn(hud->experienceBar->fill->transform(), false);
  ASSERT_NE(experience, nullptr);
  EXPECT_GT(experience->pixels, 0);
}

// The display's own faults of the home picture: the link offer's two
// titles read as one, drawn at one place; and the level text crosses no
// other item of the display.
TEST_F(MainHudShowTest, ATextShownTwiceReadsAsOneAndTheLevelCrossesNothing) {
  const testing::ScopedKitRoot kit;
  // The texts are loaded by position, so the vector must reach as far as the title's id. The
  // entries between stay empty.
  std::vector<std::string> words(MainHudWindow::kLinkOfferTitleId + 1);
  words[8] = "Level {0}";
  words[MainHudWindow::kLinkOfferTitleId] = "Link your account";
  ASSERT_TRUE(testing::LoadTextsForTesting(words));
  // The tutorial is marked done and the reward unclaimed before the link offer is refreshed. The
  // assertion that its title is drawn depends on this state.
  TutorialManager::Instance().SetDone(true);
  PlayerData::OneTimeRewardClaimed = false;
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  hud->RefreshLinkOfferButton();
  Frame(0.25f);
  engine::SoftwareRaster::DrawScreen();
  const std::vector<engine::RasterDrawn>& list = engine::SoftwareRaster::LastDrawList();
  const int group = engine::SoftwareRaster::DrawGroupOf(*hud->transform());
  // One drawn text with the label it belongs to. The renderer sits on a child of the label, so
  // element holds the renderer's parent.
  struct Shown {
    const engine::RasterDrawn* drawn;
    std::string text;
    const engine::Transform* element;
  };
  std::vector<Shown> texts;
  std::vector<const engine::RasterDrawn*> items;
  // Sorts the HUD's draws into texts and other items. A text component with an empty string goes
  // into neither list.
  for (const engine::RasterDrawn& d : list) {
    const engine::MeshRenderer* renderer = d.renderer.Get();
    if (d.group != group || d.pixels == 0 || renderer == nullptr) continue;
    const auto* text = renderer->gameObject()->GetComponent<UITextInstance>();
    if (text == nullptr) {
      items.push_back(&d);
    } else if (!text->GetText().empty()) {
      texts.push_back({&d, text->GetText(), renderer->transform()->parent()});
    }
  }
  // Returns a pointer into texts, which is complete by now. Adding to the vector later could move
  // its entries and leave the pointer behind.
  const auto shownOf = [&](const engine::Ref<Label2D>& label) -> const Shown* {
    for (const Shown& t : texts) {
      if (label && t.element == label->transform()) return &t;
    }
    return nullptr;
  };
  const Shown* title = shownOf(hud->linkOfferTitleLabel);
  const Shown* second = shownOf(hud->linkOfferTitleLabelAlt);
  ASSERT_NE(title, nullptr) << "the link offer shows its title";
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(title->text, second->text);
  // The distance is the sum of both offsets between the centres, in pixels. Offsets of 4 and 2
  // still pass, 4 and 3 do not.
  const auto centre = [](const engine::RasterDrawn& d) { return std::pair{(d.x0 + d.x1) / 2, (d.y0 + d.y1) / 2}; };
  const auto [ax, ay] = centre(*title->drawn);
  const auto [bx, by] = centre(*second->drawn);
  EXPECT_LE(std::abs(ax - bx) + std::abs(ay - by), 6) << "the two titles at two places";

  const auto level = std::find_if(texts.begin(), texts.end(),
                                  [&](const Shown& t) { return t.element == hud->playerLevelLabel->transform(); });
  ASSERT_NE(level, texts.end());
  const engine::RasterDrawn& l = *level->drawn;
  for (const engine::RasterDrawn* item : items) {
    const engine::Transform* t = item->renderer->transform();
    // The level label's own parts are left out, as its text is meant to lie on them.
    if (t == level->element || t->IsChildOf(level->element)) continue;  // its own chip
    // A text may lie wholly on an item, such as a panel behind it, but may not stick out over its
    // edge. A text from 10 to 30 across is fine on an item from 0 to 50 and fails on one from 20
    // to 50, if their heights overlap fully.
    const bool meets = std::min(l.x1, item->x1) > std::max(l.x0, item->x0) &&
                       std::min(l.y1, item->y1) > std::max(l.y0, item->y0);
    const bool inside = l.x0 >= item->x0 && l.x1 <= item->x1 && l.y0 >= item->y0 && l.y1 <= item->y1;
    EXPECT_TRUE(!meets || inside) << "the level text crosses " << t->parent()->gameObject()->name();
  }
}

// The player's corner: the rank button stands between the player panel and
// the own base's buttons, and the counter and the score meet no other item
// of the display (the icon grid below them, the buttons beside).
TEST_F(MainHudShowTest, TheCornersCountersAndScoreStandClearOfItsOtherItems) {
  const testing::ScopedKitRoot kit;
  TutorialManager::Instance().SetDone(true);
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  Frame(0.25f);
  // The texts are set after the frame and just before the drawing, so no update in between can
  // replace them.
  hud->playerCounterLabel->SetText("Trophies 1500");
  hud->scoreLabel->SetText("1300");
  hud->scoreChangeLabel->SetText("+25");
  engine::SoftwareRaster::DrawScreen();
  const int group = engine::SoftwareRaster::DrawGroupOf(*hud->transform());
  using Box = std::array<int, 4>;
  // Joins the boxes of all that is drawn at or under an element. The start is turned inside out,
  // with the lower ends at 2^20 and the upper ends at -2^20, so the first draw found sets all four
  // sides. An element with nothing drawn keeps this reversed box.
  const auto boxOf = [&](const engine::Transform& element) {
    Box box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
      const engine::MeshRenderer* r = d.renderer.Get();
      if (d.group != group || d.pixels == 0 || r == nullptr || !r->transform()->IsChildOf(&element)) continue;
      box = {std::min(box[0], d.x0), std::min(box[1], d.y0), std::max(box[2], d.x1), std::max(box[3], d.y1)};
    }
    return box;
  };
  // The comparisons are strict, so boxes that merely share an edge do not meet.
  const auto meet = [](const Box& a, const Box& b) {
    return std::min(a[2], b[2]) > std::max(a[0], b[0]) && std::min(a[3], b[3]) > std::max(a[1], b[1]);
  };
  const Box rank = boxOf(*hud->rankButton->transform());
  // The list holds pointers to the handles, so the handles themselves are checked and read where
  // they are.
  for (const engine::Ref<Element2D>* beside : {&hud->playerPanel, &hud->ownBaseButtonA, &hud->ownBaseButtonB}) {
    ASSERT_TRUE(*beside);
    EXPECT_FALSE(meet(rank, boxOf(*(*beside)->transform()))) << "the rank button meets " << (*beside)->gameObject()->name();
  }
  for (const engine::Ref<Label2D>* label : {&hud->playerCounterLabel, &hud->scoreLabel, &hud->scoreChangeLabel}) {
    const engine::Transform& own = *(*label)->transform();
    // Only the child with the letters is measured, not the label as a whole. The loop below leaves
    // out everything under the label, so a fill of its own is no collision.
    const engine::Transform* text = own.Find("Text");
    ASSERT_NE(text, nullptr);
    const Box drawn = boxOf(*text);
    // A reversed box meets nothing, so an undrawn text would pass every check below. This stops
    // the test in that case.
    ASSERT_LT(drawn[0], drawn[2]) << own.gameObject()->name() << " is drawn";
    for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
      const engine::MeshRenderer* r = d.renderer.Get();
      if (d.group != group || d.pixels == 0 || r == nullptr || r->transform()->IsChildOf(&own)) continue;
      EXPECT_FALSE(meet(drawn, {d.x0, d.y0, d.x1, d.y1}))
          << own.gameObject()->name() << " meets " << r->transform()->parent()->gameObject()->name();
    }
  }
}

// The home screen as a player sees it: the buttons at the screen's edges,
// none over another, the base free in the middle and the bottom's middle
// free for a selected building's action bar, the big actions in the
// bottom corners; every badge, pointer and timer stands on or beside its
// own button, on every screen shape the kit adapts to.
struct EdgeCase {
  int32_t width, height;
};

// The two tests of this suite run once for each screen size listed at its end.
class MainHudEdgeTest : public MainHudShowTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(MainHudEdgeTest, TheButtonsStandAtTheEdgesWithTheirMarksAndLeaveTheMiddleFree) {
  const EdgeCase c = GetParam();
  SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
  // The root is made at the case's size before the HUD opens, because the margins that place the
  // elements at the edges come from it.
  testing::MakeRoot(c.width, c.height);
  TutorialManager::Instance().SetDone(true);
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  struct Box {
    float x0, y0, x1, y1;
    bool Meets(const Box& o) const { return std::min(x1, o.x1) > std::max(x0, o.x0) && std::min(y1, o.y1) > std::max(y0, o.y0); }
    float cx() const { return (x0 + x1) / 2.0f; }
    float cy() const { return (y0 + y1) / 2.0f; }
  };
  // In the display's own units, shown: an element takes its screen edge
  // when it first shows.
  const auto boxOf = [](Element2D* e) {
    // Measuring has a side effect: the element is made visible and stays so. The box is centred on
    // the local position, so an element of 100 by 60 at (400, -280) reaches from 350 to 450 and
    // from -310 to -250.
    e->SetVisible(true);
    const engine::Vector3 at = e->transform()->localPosition();
    return Box{at.x - e->size.x / 2.0f, at.y - e->size.y / 2.0f, at.x + e->size.x / 2.0f, at.y + e->size.y / 2.0f};
  };
  // These must stand in the bottom corners and be wider than the inbox button. Everything in the
  // second list only has to keep to the edges and clear of the others.
  const std::vector<Element2D*> big = {hud->shopButton.Get(), hud->catalogueButton.Get(), hud->battleButton.Get(),
                                       hud->campaignButton.Get(), hud->productionButton.Get()};
  std::vector<Element2D*> small = {
      hud->commanderButton.Get(),     hud->playerRowsButton.Get(),    hud->itemListButton.Get(),
      hud->rewardInboxButton.Get(),   hud->inboxButton.Get(),         hud->metaEventButton.Get(),
      hud->resetNoticeButton.Get(),   hud->modeSlotButton.Get(),      hud->plainPanelButton.Get(),
      hud->kind13Button.Get(),        hud->baseMenuButton.Get(),      hud->menuButton.Get(),
      hud->categoryTrackButton.Get(), hud->levelRewardButton.Get(),   hud->achievementButton.Get(),
      hud->catalogueTab6Button.Get(), hud->catalogueTab5Button.Get(), hud->clanWarEntryButton.Get(),
      hud->exchangeButton.Get(),      hud->startButton.Get(),         hud->standardBuffButton.Get(),
      hud->wideBuffButton.Get(),      hud->buffShopButton.Get(),      hud->clanWarButton.Get(),
      hud->modeSlotButtonB.Get(),     hud->rankButton.Get(),          hud->ownBaseButtonA.Get(),
      hud->ownBaseButtonB.Get()};
  std::vector<Element2D*> all = big;
  all.insert(all.end(), small.begin(), small.end());
  Frame(0.05f);
  // The base area is 960 x 640 units around the centre, hence 480 and 320. The margins add what a
  // differently shaped screen shows beyond it, so a margin of 88 across would give a half width of
  // 568.
  const engine::Vector2 m = VeskerUI::margins();
  const float halfW = 480.0f + m.x, halfH = 320.0f + m.y;
  // The menu stands in its group, which the side menu hides.
  const auto placed = [&](Element2D* e) {
    // A local position counts from the parent. The menu button sits inside mainGroupE, so the
    // group's offset is added to bring its box into the same units as the others.
    Box b = boxOf(e);
    if (e == hud->menuButton.Get()) {
      const engine::Vector3 group = hud->mainGroupE->transform()->localPosition();
      b = {b.x0 + group.x, b.y0 + group.y, b.x1 + group.x, b.y1 + group.y};
    }
    return b;
  };
  const Box middle{-300.0f, -230.0f, 300.0f, 200.0f};
  // This strip begins where the middle box ends, at -230, and goes down to the real lower edge, so
  // it grows with the margin on higher screens.
  const Box bottomMiddle{-160.0f, -halfH, 160.0f, -230.0f};
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_NE(all[i], nullptr) << i;
    const Box b = placed(all[i]);
    const std::string name = all[i]->gameObject()->name();
    EXPECT_TRUE(b.x0 >= -halfW && b.x1 <= halfW && b.y0 >= -halfH && b.y1 <= halfH) << name << " leaves the screen";
    EXPECT_FALSE(b.Meets(middle)) << name << " stands over the middle of the base";
    EXPECT_FALSE(b.Meets(bottomMiddle)) << name << " stands where the action bar opens";
    // Starting at i + 1 tests each pair once. The exception for the buff buttons checks one order
    // only and relies on the standard button coming before the wide one in the list above.
    for (size_t j = i + 1; j < all.size(); ++j) {
      // The two buff groups share a place: the layout shows one of them.
      if (all[i] == hud->standardBuffButton.Get() && all[j] == hud->wideBuffButton.Get()) continue;
      EXPECT_FALSE(b.Meets(placed(all[j]))) << name << " meets " << all[j]->gameObject()->name();
    }
  }
  for (Element2D* e : big) {
    const Box b = placed(e);
    // The lower side must lie within 8 units of the edge. With half sizes of 480 and 320 that
    // means below -312, and the next check wants the middle more than 200 units from the centre
    // line.
    EXPECT_LT(b.y0, -halfH + 8.0f) << e->gameObject()->name() << " on the bottom edge";
    EXPECT_GT(std::abs(b.cx()), halfW - 280.0f) << e->gameObject()->name() << " in a corner";
    EXPECT_GT(e->size.x, hud->inboxButton->size.x) << "a big action";
  }
  // Each mark on or beside its button: a badge on the button's upper
  // corner, a pointer or timer just above, a frame over it.
  enum class At { RightCorner, LeftCorner, Above, Below, Over };
  // The place decides which comparison is made below. A mark is measured in the same units as its
  // button.
  struct Pair {
    Element2D* button;
    Element2D* mark;
    At at;
  };
  const std::vector<Pair> pairs = {
      {hud->inboxButton.Get(), hud->inboxCountBadge.Get(), At::RightCorner},
      {hud->inboxButton.Get(), hud->noticeBadge.Get(), At::LeftCorner},
      {hud->inboxButton.Get(), hud->inboxFrame.Get(), At::Over},
      {hud->catalogueButton.Get(), hud->catalogueCountBadge.Get(), At::RightCorner},
      {hud->catalogueButton.Get(), hud->tutorialPointer.Get(), At::Above},
      {hud->campaignButton.Get(), hud->tutorialPointerAlt.Get(), At::Above},
      {hud->battleButton.Get(), hud->battleCounterLabel.Get(), At::RightCorner},
      {hud->battleButton.Get(), hud->battleTimerLabel.Get(), At::Above},
      {hud->productionButton.Get(), hud->productionTimerButton.Get(), At::Above},
      {hud->shopButton.Get(), hud->storeBadge.Get(), At::LeftCorner},
      {hud->achievementButton.Get(), hud->achievementBadge.Get(), At::RightCorner},
      {hud->commanderButton.Get(), hud->commanderBadge.Get(), At::RightCorner},
      {hud->playerRowsButton.Get(), hud->friendBattleBadge.Get(), At::RightCorner},
      {hud->itemListButton.Get(), hud->hudMarker.Get(), At::RightCorner},
      {hud->rewardInboxButton.Get(), hud->rewardInboxCountBadge.Get(), At::RightCorner},
      {hud->modeSlotButton.Get(), hud->modeSlotBadge.Get(), At::RightCorner},
      {hud->exchangeButton.Get(), hud->exchangeReadyBadge.Get(), At::RightCorner},
      {hud->clanWarEntryButton.Get(), hud->clanWarBadge.Get(), At::RightCorner},
      // The active-buff mark stands in its holder, which takes its place.
      {hud->buffShopButton.Get(), hud->buffActiveMark->transform()->parent()->gameObject()->GetComponent<Element2D>(),
       At::RightCorner},
      {hud->wideBuffButton.Get(), hud->wideBuffTimerLabel.Get(), At::Below},
      {hud->clanWarButton.Get(), hud->clanWarTimerLabel.Get(), At::Above},
  };
  for (const Pair& p : pairs) {
    ASSERT_NE(p.mark, nullptr);
    // Only the button goes through placed, which knows the menu's group. The mark is measured by
    // its local position alone and is made visible by it.
    const Box b = placed(p.button), k = boxOf(p.mark);
    const std::string name = p.mark->gameObject()->name() + " of " + p.button->gameObject()->name();
    switch (p.at) {
      case At::RightCorner:
      case At::LeftCorner:
        // A corner mark has to overlap its button, with its middle in the button's upper half. The
        // last comparison serves both corners: the mark's middle lies right of the button's
        // exactly when the right corner is asked for.
        EXPECT_TRUE(k.Meets(b)) << name;
        EXPECT_GT(k.cy(), b.cy()) << name << " on the upper half";
        EXPECT_EQ(k.cx() > b.cx(), p.at == At::RightCorner) << name;
        break;
      case At::Above:
        // The middles must agree to half a unit across, and the gap may be 0 but must stay under
        // 6. Over a button whose upper side is at -200, the mark's lower side lies from -200 to
        // just under -194.
        EXPECT_NEAR(k.cx(), b.cx(), 0.5f) << name;
        EXPECT_GE(k.y0, b.y1) << name;
        EXPECT_LT(k.y0, b.y1 + 6.0f) << name << " just above";
        break;
      case At::Below:
        EXPECT_NEAR(k.cx(), b.cx(), 0.5f) << name;
        EXPECT_LE(k.y1, b.y0) << name;
        EXPECT_GT(k.y1, b.y0 - 6.0f) << name << " just below";
        break;
      case At::Over:
        EXPECT_NEAR(k.cx(), b.cx(), 0.5f) << name;
        EXPECT_NEAR(k.cy(), b.cy(), 0.5f) << name;
        break;
    }
  }
}

// A server notice's ticker lies in a band of its own under the top bar:
// its strip meets none of the display's other items, on every screen shape.
TEST_P(MainHudEdgeTest, TheTickersStripMeetsNoOtherItemOfTheDisplay) {
  // The strip is compared by its drawn pixels and not by element sizes, as the scrolling text's
  // real extent shows only once it is drawn.
  const EdgeCase c = GetParam();
  SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
  testing::MakeRoot(c.width, c.height);
  TutorialManager::Instance().SetDone(true);
  // The notice is held in static fields. It is set before the HUD opens and cleared after the
  // frame, so that the next case does not begin with it.
  PlayerData::announcementOn = true;
  PlayerData::announcementText = "Double rewards all weekend";
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->tickerPanel);
  hud->tickerPanel->SetVisible(true);
  Frame(0.25f);
  PlayerData::announcementOn = false;
  PlayerData::announcementText.clear();
  engine::SoftwareRaster::DrawScreen();
  const std::vector<engine::RasterDrawn>& list = engine::SoftwareRaster::LastDrawList();
  const int group = engine::SoftwareRaster::DrawGroupOf(*hud->transform());
  // The strip is a child of the ticker panel found by its name. It is looked up apart from the
  // scrolling line because its box is the limit for that line further down.
  const engine::Transform* strip = hud->tickerPanel->transform()->Find(std::string(MainHudWindow::kTickerBackgroundName));
  ASSERT_NE(strip, nullptr);
  // Gives no transform for a draw whose renderer is gone, and both loops below pass over such a
  // draw.
  const auto drawnOf = [&](const engine::RasterDrawn& d) { return d.renderer ? d.renderer->transform() : nullptr; };
  const auto band = std::find_if(list.begin(), list.end(), [&](const engine::RasterDrawn& d) {
    const engine::Transform* t = drawnOf(d);
    return d.pixels > 0 && t != nullptr && t->IsChildOf(strip);
  });
  ASSERT_NE(band, list.end()) << "the strip is drawn";
  for (const engine::RasterDrawn& d : list) {
    const engine::Transform* t = drawnOf(d);
    // The ticker's own parts are left out, since its text is meant to lie on the strip.
    if (d.group != group || d.pixels == 0 || t == nullptr || t->IsChildOf(hud->tickerPanel->transform())) continue;
    const bool meets = std::min(band->x1, d.x1) > std::max(band->x0, d.x0) && std::min(band->y1, d.y1) > std::max(band->y0, d.y0);
    EXPECT_FALSE(meets) << "the ticker meets " << t->parent()->gameObject()->name() << "/" << t->gameObject()->name();
  }
  // The scrolling line, coming in past the strip's right end and going out
  // past its left one, draws inside the strip only.
  ASSERT_TRUE(hud->tickerLabel);
  // A copy, not a reference: the loop below draws the screen again, which renews the list that
  // band points into.
  const engine::RasterDrawn stripBox = *band;
  const engine::Vector3 home = hud->tickerLabel->GetLocalPosition();
  // The two positions take the line across either end of the strip. Each needs a new drawing,
  // since moving the label does not change what was already drawn.
  for (const float x : {700.0f, 150.0f}) {
    hud->tickerLabel->SetLocalPosition(x, home.y, home.z);
    engine::SoftwareRaster::DrawScreen();
    int drawn = 0;
    for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
      const engine::Transform* t = drawnOf(d);
      if (d.pixels == 0 || t == nullptr || !t->IsChildOf(hud->tickerLabel->transform())) continue;
      // The pixels are added up so that the check after the loop can tell a line cut off at the
      // strip's ends from one that is not drawn at all, which would pass the box check unnoticed.
      drawn += d.pixels;
      EXPECT_TRUE(d.x0 >= stripBox.x0 && d.x1 <= stripBox.x1 && d.y0 >= stripBox.y0 && d.y1 <= stripBox.y1)
          << "the line at " << x << " draws " << d.x0 << ".." << d.x1 << " beside the strip's " << stripBox.x0 << ".."
          << stripBox.x1;
    }
    EXPECT_GT(drawn, 0) << "the line at " << x << " shows in the strip";
  }
  // Puts the line back where it stood before the two trial positions.
  hud->tickerLabel->SetLocalPosition(home.x, home.y, home.z);
}

// Three shapes, with ratios of 1.5, about 1.78 and about 1.33: the base shape, a wider one and a
// squarer one.
INSTANTIATE_TEST_SUITE_P(Screens, MainHudEdgeTest,
                         ::testing::Values(EdgeCase{960, 640}, EdgeCase{1136, 640}, EdgeCase{1024, 768}));

}  // namespace
}  // namespace game
