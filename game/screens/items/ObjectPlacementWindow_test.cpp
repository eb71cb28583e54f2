#include "game/screens/items/ObjectPlacementWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/media/Camera.h"
#include "engine/media/SoftwareRaster.h"
#include "game/base/presentation/CameraZoom.h"
#include "game/core/ClientSession.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/VeskerUI.h"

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
    ClientSession::Restart();
    KitTest::SetUp();
    KeyedListRegistry::Instance().PlacementMode = false;
    InstallFixtureFont();
    MakeRoot();
    ObjectPlacementWindow::RegisterWindow();
  }
  void TearDown() override {
    KeyedListRegistry::Instance().PlacementMode = false;
    ClientSession::Restart();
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
      window->Close();
    }
    // Counted from here: the opening's own redraw is not the scene's.
    window->refreshes = 0;
    KeyedListRegistry::Instance().PlacementMode = c.placing;
    SceneSwitcher::Instance().SetCurrentScene(2);
    EXPECT_EQ(window->refreshes, c.refreshes);
    EXPECT_EQ(SceneSwitcher::Instance().GetCurrentScene(), 2);
    EXPECT_EQ(SceneSwitcher::Instance().GetPendingScene(), SceneSwitcher::NoScene);
  }
  ASSERT_TRUE(window->emptyNotice);
  EXPECT_TRUE(window->emptyNotice->IsVisible()) << "a window without lists shows its empty notice";
}

// The opening zooms the interface under the window away: the window's
// touches wait for the zoom, and the window stays drawn through its own
// camera while the interface camera is off. Its close button zooms back;
// once the panel has slid out the interface is whole and takes touches.
TEST_F(ObjectPlacementWindowTest, TheOpeningZoomsTheInterfaceAwayAndTheCloseButtonBringsItBackWithItsTouches) {
  ObjectPlacementWindow* window = WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>();
  ASSERT_NE(window, nullptr);
  engine::Camera* kit = VeskerUI::Find()->interfaceCamera.Get();
  CameraZoom& zoom = CameraZoom::Instance();
  ASSERT_FLOAT_EQ(zoom.GetBaseSize(), kit->orthographicSize());
  window->Open();
  const auto frame = [this] { Step(); };
  ASSERT_TRUE(window->categoryTabs[1]);
  EXPECT_EQ(::game::testing::TappedAtCentreOf(*window->categoryTabs[1], frame), nullptr) << "no touch while zooming in";
  EXPECT_EQ(window->category, ItemGroupingKind::FilteredFirst);
  for (int i = 0; i < 100 && zoom.GetCurrentSize() > 1.0f; ++i) Step();
  ASSERT_FLOAT_EQ(zoom.GetCurrentSize(), 1.0f);
  EXPECT_FALSE(kit->enabled());
  ASSERT_NE(zoom.GetClone(), nullptr);
  EXPECT_FALSE(zoom.GetClone()->enabled());
  ASSERT_TRUE(window->panelCamera);
  EXPECT_TRUE(window->panelCamera->enabled());
  const int group = engine::SoftwareRaster::DrawGroupOf(*window->transform());
  engine::SoftwareRaster::DrawScreen();
  const auto& drawn = engine::SoftwareRaster::LastDrawList();
  EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [group](const engine::RasterDrawn& d) { return d.group == group; }))
      << "the window is drawn while the interface camera is off";

  EXPECT_EQ(::game::testing::TappedAtCentreOf(*window->categoryTabs[1], frame), window->categoryTabs[1].Get());
  EXPECT_EQ(window->category, ItemGroupingKind::FilteredSecond) << "zoomed in, the window takes its touches";
  ASSERT_TRUE(window->closeButton);
  EXPECT_EQ(::game::testing::TappedAtCentreOf(*window->closeButton, frame), window->closeButton.Get());
  EXPECT_FALSE(VeskerUI::IsTouchEnabled()) << "the zoom-out takes no touches";
  for (int i = 0; i < 60 && (window->IsOpen() || zoom.GetClone() != nullptr); ++i) Step();
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(zoom.GetClone(), nullptr);
  EXPECT_TRUE(kit->enabled());
  EXPECT_FALSE(window->panelCamera->enabled());
  EXPECT_TRUE(VeskerUI::IsTouchEnabled()) << "the interface takes touches again";
}

}  // namespace
}  // namespace game
