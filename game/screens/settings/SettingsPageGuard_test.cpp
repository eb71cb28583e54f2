// The two settings pages' page buttons move the settings frame, except
// while the item window stands or the HUD waits to open it.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/settings/GraphicsSettingsWindow.h"
#include "game/screens/settings/OptionsWindow.h"
#include "game/screens/settings/SettingsPageGuard.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using Mode = ModeFrameWindow::Mode;

// Registers the frame, its pages and the two windows that SettingsPagesBlocked looks up. The
// frame's mode and sub-page are static and outlive a test, so both SetUp and TearDown put them
// back to Clan and Options; otherwise one test's page switch would leak into the next.
class SettingsPageGuardTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    ModeFrameWindow::currentMode = ModeFrameWindow::Mode::Clan;
    ModeFrameWindow::subMode = ModeFrameWindow::SettingsPage::Options;
    ModeFrameWindow::RegisterWindow();
    int32_t row = 9100;
    // The rows must differ, so the counter hands them out: 9100 for the clan window, 9101 for the
    // chat and 9102 for the HUD.
    Register<ClanWindow>(row++);
    Register<ChatWindow>(row++);
    GraphicsSettingsWindow::RegisterWindow();
    OptionsWindow::RegisterWindow();
    Register<MainHudWindow>(row++);
    ObjectPlacementWindow::RegisterWindow();
  }
  void TearDown() override {
    ModeFrameWindow::currentMode = ModeFrameWindow::Mode::Clan;
    ModeFrameWindow::subMode = ModeFrameWindow::SettingsPage::Options;
    ApiTest::TearDown();
  }
};

TEST_F(SettingsPageGuardTest, ThePageButtonsWaitForTheItemWindowAndTheHudsItemRequest) {
  ModeFrameWindow* frame = OpenWindow<ModeFrameWindow>();
  ASSERT_NE(frame, nullptr);
  // Each sub-page is opened once so that the frame holds both page windows, whose buttons the loop
  // presses in turn.
  frame->OpenSettingsSubPage0();
  auto* options = dynamic_cast<OptionsWindow*>(frame->optionsPageWindow.Get());
  frame->OpenSettingsSubPage1();
  auto* graphics = dynamic_cast<GraphicsSettingsWindow*>(frame->graphicsPageWindow.Get());
  ASSERT_TRUE(options != nullptr && graphics != nullptr);
  // The guard reads the waiting flag from the HUD the manager holds; with no HUD there it would
  // report nothing in the way, and the second case could not block.
  MainHudWindow* hud = WindowManager::Instance().GetOrCreate<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  // In this order: the item window, once made, stays registered.
  const struct {
    const char* name;
    bool hudWaits, itemWindow, moves;
  } cases[] = {{"nothing in the way", false, false, true},
               {"the HUD waits for the item list", true, false, false},
               {"the item window stands", false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set in every case, so the wait from the second is cleared before the third, which then
    // blocks through the item window alone.
    hud->keyedListOpenPending = c.hudWaits;
    if (c.itemWindow) {
      ASSERT_NE(WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>(), nullptr);
    }
    EXPECT_EQ(SettingsPagesBlocked(), !c.moves);
    for (Button2D* button : {options->settingsPageButton.Get(), graphics->settingsPageButton.Get()}) {
      // Starting each press from Chat means that Settings afterwards can only come from that
      // press. Without this, the move made in the first case would still show in the blocked ones.
      ModeFrameWindow::currentMode = Mode::Chat;
      button->Raise(UiEventKind::Click);
      EXPECT_EQ(ModeFrameWindow::currentMode == Mode::Settings, c.moves) << button->gameObject()->name();
    }
  }
  hud->keyedListOpenPending = false;
}

// The settings tab shows the options page; each page's button shows the
// other page, and the tab's choice stays the options page.
TEST_F(SettingsPageGuardTest, EachSettingsPagesButtonShowsTheOtherPage) {
  ModeFrameWindow* frame = OpenWindow<ModeFrameWindow>();
  ASSERT_NE(frame, nullptr);
  // The tab list is indexed by the mode's numeric value.
  frame->tabView->tabs.at(static_cast<size_t>(Mode::Settings))->Raise(UiEventKind::Click);
  auto* options = dynamic_cast<OptionsWindow*>(frame->optionsPageWindow.Get());
  ASSERT_NE(options, nullptr) << "the settings tab shows the options page";
  EXPECT_TRUE(options->gameObject()->activeSelf());
  options->settingsPageButton->Raise(UiEventKind::Click);
  // Read after the click, since in this test nothing earlier opens the graphics page.
  auto* graphics = dynamic_cast<GraphicsSettingsWindow*>(frame->graphicsPageWindow.Get());
  ASSERT_NE(graphics, nullptr) << "the options page's button shows the graphics page";
  EXPECT_TRUE(graphics->gameObject()->activeSelf());
  EXPECT_FALSE(options->gameObject()->activeSelf());
  EXPECT_EQ(ModeFrameWindow::subMode, ModeFrameWindow::SettingsPage::Options) << "the settings tab's choice stays the options page";
  // The way back is checked on the same options pointer: the page hidden by the first switch must
  // become active again.
  graphics->settingsPageButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(options->gameObject()->activeSelf()) << "the graphics page's button shows the options page";
  EXPECT_FALSE(graphics->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
