// The reward scene's overlay: its fade from the cover's alpha, a second
// start that changes nothing, and a leave ignored while it fades.

#include "game/screens/features/SceneStateWindow.h"

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/SceneStateController.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class SceneStateTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    VeskerUI::ResetForTesting();
    MakeAbilityInterfaceRoot();
    SceneStateController::ResetForTesting();
    SceneStateWindow::RegisterWindow();
  }
  void TearDown() override {
    SceneStateController::ResetForTesting();
    ApiTest::TearDown();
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

}  // namespace
}  // namespace game
