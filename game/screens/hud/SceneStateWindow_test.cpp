// The reward scene's overlay: its fade from the cover's alpha, a second
// start that changes nothing, a leave ignored while it fades, and the base's
// display put aside while the scene runs.

#include "game/screens/hud/SceneStateWindow.h"

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "engine/media/SoftwareRaster.h"
#include "game/models/SceneStateController.h"
#include "game/models/StateFlowMachine.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class SceneStateTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    MakeAbilityInterfaceRoot();
    SceneStateWindow::RegisterWindow();
  }
};

TEST_F(SceneStateTest, TheCoverFadesFromItsAlphaAndTheOverlayClosesAtZero) {
  struct Case {
    float alpha;
    int32_t framesOpen;  // 0.1 s frames after which it is still open
  } cases[] = {{0.0f, 0}, {1.0f, 6}, {0.3f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    auto* window = OpenWindow<SceneStateWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->leaveButton->IsVisible());
    window->cover->alpha = c.alpha;
    window->StartFade();
    window->StartFade();  // a second start changes nothing
    for (int32_t i = 0; i < c.framesOpen; ++i) {
      Frame(0.1f);
      EXPECT_TRUE(window->IsOpen()) << i;
    }
    Frame(0.1f);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FLOAT_EQ(window->cover->alpha, 0.0f);
    EXPECT_FALSE(window->fading);
  }
}

TEST_F(SceneStateTest, ALeaveDuringTheFadeDoesNothing) {
  auto* window = OpenWindow<SceneStateWindow>();
  ASSERT_NE(window, nullptr);
  SceneStateController& scene = SceneStateController::Instance();
  scene.showOnly = true;  // its leave closes the presentation
  scene.presentationObject = engine::GameObject::Create("presentation");
  window->StartFade();
  window->OnLeaveClicked(UiEvent(UiEventKind::Click, window->leaveButton.Get()));
  EXPECT_TRUE(scene.presentationObject) << "ignored while fading";
  window->fading = false;
  window->OnLeaveClicked(UiEvent(UiEventKind::Click, window->leaveButton.Get()));
  Frame(0.0f);
  EXPECT_FALSE(scene.presentationObject);
}

// Items of the window's draw group in the last drawing of the screen.
int DrawnOf(const Screen2DHandler& window) {
  engine::SoftwareRaster::DrawScreen();
  const int group = engine::SoftwareRaster::DrawGroupOf(*window.transform());
  int drawn = 0;
  for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
    if (!d.world && d.group == group && group != engine::SoftwareRaster::kNoGroup && d.pixels > 0) ++drawn;
  }
  return drawn;
}

// The claimed milestone's scene takes the screen: the display waits under
// it from the overlay's opening to the end of its fade, and one a window
// had suspended before stays so.
TEST_F(SceneStateTest, TheRewardSceneSuspendsTheDisplayUntilItsOverlayCloses) {
  MainHudWindow::RegisterWindow();
  for (const bool suspendedBefore : {false, true}) {
    SCOPED_TRACE(suspendedBefore);
    auto* hud = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud, nullptr);
    if (suspendedBefore) hud->Suspend();
    Frame(0.1f);
    const int hudItems = DrawnOf(*hud);
    if (!suspendedBefore) {
      ASSERT_GT(hudItems, 0);
    }

    StateFlowMachine::Instance().pendingRewardTag = 1;
    SceneStateController::Instance().SetAndShow({}, {}, 0, 0, {}, false, 1, -1);
    auto* overlay = WindowManager::Instance().Get<SceneStateWindow>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->IsOpen());
    Frame(0.1f);
    EXPECT_EQ(DrawnOf(*hud), 0) << "no item of the display under the scene";
    EXPECT_GT(DrawnOf(*overlay), 0);

    SceneStateController::Instance().ConfirmClaim();  // the leave, its question answered
    for (int i = 0; i < 20 && overlay->IsOpen(); ++i) Frame(0.1f);
    ASSERT_FALSE(overlay->IsOpen()) << "the fade ends";
    Frame(0.1f);
    EXPECT_EQ(hud->state(), suspendedBefore ? Screen2DHandler::kSuspended : Screen2DHandler::kOpen);
    EXPECT_EQ(DrawnOf(*hud), suspendedBefore ? 0 : hudItems);
    hud->Resume();
    hud->Close();
  }
  StateFlowMachine::Instance().pendingRewardTag = 0;
}

}  // namespace
}  // namespace game
