// The camera overlay: each refresh hides its elements, and its button
// always turns the main camera back on as it closes.

#include "game/screens/hud/CameraOverlayWindow.h"

#include <gtest/gtest.h>

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/models/SceneObjects.h"
#include "game/screens/WindowTestFixture_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class CameraOverlayTest : public testing::WindowTest {};

// Goes through the real click route rather than calling Close directly, so a lost listener fails
// the test too.
TEST_F(CameraOverlayTest, ItsButtonTurnsTheMainCameraOnWhateverItWas) {
  CameraOverlayWindow::RegisterWindow();
  engine::Camera* camera = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
  // Must be set before the click, as closing finds the camera through the scene's references and
  // not through the window.
  SceneObjects::mainCamera = camera;
  // The off case proves that closing switches the camera on, the on case that it does not merely
  // toggle it. The window is kept between passes, so the second also checks that opening hides the
  // button the first left visible.
  for (const bool cameraOn : {false, true}) {
    SCOPED_TRACE(cameraOn);
    camera->SetEnabled(cameraOn);
    CameraOverlayWindow* window = WindowManager::Instance().GetOrCreate<CameraOverlayWindow>();
    ASSERT_NE(window, nullptr);
    window->Open();
    EXPECT_FALSE(window->closeButton->IsVisible()) << "hidden until the opener shows it";
    EXPECT_FALSE(window->elementA->IsVisible());
    EXPECT_FALSE(window->elementB->IsVisible());
    window->closeButton->SetVisible(true);
    window->closeButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(camera->enabled());
  }
}

}  // namespace
}  // namespace game
