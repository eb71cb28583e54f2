/*
 * Checks that a scene change redraws the item window when an item is being placed and the window
 * is open, and not otherwise. The fixture resets the shared managers and registers the window
 * again. The test then walks a table of cases and reads the window's refresh counter.
 */
#include "game/screens/shop_items/ObjectPlacementWindow.h"

#include <gtest/gtest.h>

#include "game/ui/windows/SceneSwitcher.h"
#include "game/models/KeyedListRegistry.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class ObjectPlacementWindowTest : public testing::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    WindowManager::ResetForTesting();
    SceneSwitcher::ResetForTesting();
    // PlacementMode is a shared flag that the cases set by hand, so it is cleared on both sides of
    // a test.
    KeyedListRegistry::Instance().PlacementMode = false;
    InstallFixtureFont();
    MakeRoot();
    // Comes after the resets, so that the row and the scene listener go into the fresh managers.
    ObjectPlacementWindow::RegisterWindow();
  }
  void TearDown() override {
    KeyedListRegistry::Instance().PlacementMode = false;
    SceneSwitcher::ResetForTesting();
    WindowManager::ResetForTesting();
    KitTest::TearDown();
  }
};

// A scene shown while an item is being placed redraws the open item
// window's list; in no other case is the window touched.
TEST_F(ObjectPlacementWindowTest, ASceneShownWhilePlacingRedrawsTheOpenWindow) {
  ObjectPlacementWindow* window = WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>();
  ASSERT_NE(window, nullptr);
  const struct {
    const char* name;
    bool placing;
    bool open;
    int32_t refreshes;
  } cases[] = {
      {"placing, the window open", true, true, 1},
      {"placing, the window closed", true, false, 0},
      {"not placing, the window open", false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.open) {
      window->Open();
    } else {
      // One window serves the cases in turn: the second closes what the first left open, the third
      // opens it again.
      window->Close();
    }
    // Counted from here: the opening's own redraw is not the scene's.
    window->refreshes = 0;
    KeyedListRegistry::Instance().PlacementMode = c.placing;
    SceneSwitcher::Instance().SetCurrentScene(2);
    EXPECT_EQ(window->refreshes, c.refreshes);
    EXPECT_EQ(SceneSwitcher::Instance().GetCurrentScene(), 2);
    // Nothing may remain pending: the switch is complete when the call returns.
    EXPECT_EQ(SceneSwitcher::Instance().GetPendingScene(), SceneSwitcher::NoScene);
  }
  ASSERT_TRUE(window->emptyNotice);
  EXPECT_TRUE(window->emptyNotice->IsVisible()) << "a window without lists shows its empty notice";
}

}  // namespace
}  // namespace game
