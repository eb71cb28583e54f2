// The graphics page: a texture change applies at once, a change of the
// graphics level asks for the restart first (and keeps asking), and the
// HUD toggle is written the moment it is switched.

#include "game/screens/settings/GraphicsSettingsWindow.h"

#include <gtest/gtest.h>

#include "game/core/ClientSession.h"
#include "game/core/ScreenResolution.h"
#include "game/platform/ClientSettings.h"
#include "game/platform/ResolutionScaler.h"
#include "game/screens/WindowTestFixture_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// Runs the page on the window fixture and restarts the client session before and after each test,
// around the base set-up and ahead of the base tear-down. The tests act through raised clicks, so
// the listeners wired by Show are exercised too.
class GraphicsSettingsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    WindowTest::SetUp();
    // Asked compares the box's message with the second text here, so the two strings must stay
    // identical.
    WriteTexts({{949, "Restart"}, {950, "The game restarts to change the graphics level."}});
    GraphicsSettingsWindow::RegisterWindow();
  }
  void TearDown() override {
    ClientSession::Restart();
    WindowTest::TearDown();
  }
  // Clicks the tab's button rather than calling a handler, which takes the change through the tab
  // view. An index outside the tabs throws from at().
  static void Pick(const engine::Ref<TabView2D>& tabs, int32_t index) {
    tabs->tabs.at(static_cast<size_t>(index))->Raise(UiEventKind::Click);
  }
  // Checks the message as well as the open state, so some other message box does not count as the
  // restart question.
  static bool Asked() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen() && box->message() == "The game restarts to change the graphics level.";
  }
};

TEST_F(GraphicsSettingsTest, ATextureChangeAppliesAtOnceAndALevelChangeAsksFirst) {
  ClientSettings& settings = ClientSettings::Instance();
  const int32_t level = settings.GetGraphicsLevel();
  GraphicsSettingsWindow* window = OpenWindow<GraphicsSettingsWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->applyButton->IsEnabled());

  // The middle tab, index 1. The apply button is enabled by this only if the stored texture level
  // was not already 1.
  Pick(window->textureSwitch, 2 - 1);  // texture level 1
  EXPECT_TRUE(window->applyButton->IsEnabled());
  window->applyButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(Asked());
  EXPECT_EQ(settings.GetTextureLevel(), 1);

  // Always differs from the current level: 0 becomes 1, and anything else becomes 0.
  const int32_t other = level == 0 ? 1 : 0;
  Pick(window->graphicsLevelSwitch, 2 - other);
  window->applyButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(Asked());
  EXPECT_EQ(settings.GetGraphicsLevel(), level) << "nothing written before the answer";
  // Closes the box without pressing either answer, so the pending level and the restart mark both
  // stay in the window.
  PopupManager::Instance().CloseMessageBox();

  // Back to the saved level: once asked, every apply asks again.
  Pick(window->graphicsLevelSwitch, 2 - level);
  window->applyButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(Asked());
}

TEST_F(GraphicsSettingsTest, TheConfirmedRestartScalesTheRenderingToTheNewLevel) {
  ResolutionScaler::BaseScreenSize = {1600.0f, 1000.0f};
  // Set before the window opens, because opening copies it as the saved level; picking level 1
  // then counts as a change that needs a restart.
  ClientSettings::Instance().SetGraphicsLevel(0);
  GraphicsSettingsWindow* window = OpenWindow<GraphicsSettingsWindow>();
  ASSERT_NE(window, nullptr);
  Pick(window->graphicsLevelSwitch, 2 - 1);
  window->applyButton->Raise(UiEventKind::Click);
  ASSERT_TRUE(Asked());
  // The box puts the confirmation on its second button.
  PopupManager::Instance().GetMessageBox()->secondButton->Raise(UiEventKind::Click);
  EXPECT_EQ(ClientSettings::Instance().GetGraphicsLevel(), 1);
  // The base height is 1000 and level 1 scales it by 0.75, which gives 750.
  EXPECT_EQ(ScreenResolution::GetHeight(), 750) << "three quarters of the first height seen";
}

TEST_F(GraphicsSettingsTest, TheHudToggleIsWrittenWhenSwitched) {
  ClientSettings& settings = ClientSettings::Instance();
  const bool before = settings.GetHudToggle();
  GraphicsSettingsWindow* window = OpenWindow<GraphicsSettingsWindow>();
  ASSERT_NE(window, nullptr);
  // Tab 1 is on and tab 0 is off, so this picks the opposite of the current state.
  Pick(window->hudSwitch, before ? 0 : 1);
  EXPECT_EQ(settings.GetHudToggle(), !before);
  // The setting is already written, yet the apply button is enabled, because the window still
  // compares with the value it read on opening.
  EXPECT_TRUE(window->applyButton->IsEnabled());
}

}  // namespace
}  // namespace game
