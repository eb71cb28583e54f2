#include <gtest/gtest.h>

#include <vector>

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/InAppBrowser.h"
#include "engine/platform/InAppBrowserBridge.h"
#include "game/base/presentation/BlurEffect.h"
#include "game/base/presentation/ColorEffects.h"
#include "game/base/presentation/FlashAndDarkenEffect.h"
#include "game/core/BuildConfig.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/MobileBloom.h"
#include "game/core/WebMessageResponder.h"
#include "game/flow/CameraFacer.h"
#include "game/models/FrameRateMeter.h"
#include "game/models/SceneObjects.h"
#include "game/screens/runs/SceneRunFixture_test.h"
#include "game/scene/DiagnosticsPanel.h"

namespace game {
namespace {

class ScenePresentationTest : public testing::SceneRunTest {
 protected:
  void SetUp() override {
    SceneRunTest::SetUp();
    EnterDemoContent();
  }
  void TearDown() override {
    SceneRunTest::TearDown();
    LeaveDemoContent();
  }
};

// The main scene as the client builds it: the camera's effects run (the
// start's fade once, then off; the blur off as the scene references leave
// it), the frame-rate label faces the camera, and the developers' panel
// stands only in a build with their aids on.
TEST_F(ScenePresentationTest, TheMainCameraRunsItsEffectsAndTheDiagnosticsPanelNeedsTheAids) {
  for (const bool aids : {false, true}) {
    SCOPED_TRACE(aids ? "development aids on" : "development aids off");
    BuildConfig::DevelopmentAids = aids;
    BuildHomeScene();
    for (int i = 0; i < 3; ++i) Frame(kFrame);
    engine::Camera* camera = SceneObjects::mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    engine::GameObject* holder = camera->gameObject();
    auto* bloom = holder->GetComponent<MobileBloom>();
    auto* grade = holder->GetComponent<ColorGradient>();
    auto* fade = holder->GetComponent<FlashAndDarkenEffect>();
    auto* blur = holder->GetComponent<BlurEffect>();
    ASSERT_TRUE(bloom && grade && fade && blur);
    // The effects switch reaches the camera's bloom.
    GraphicsSettings& graphics = GraphicsSettings::Instance();
    const bool effects = graphics.IsEffectsEnabled();
    EXPECT_EQ(bloom->enabled(), effects);
    graphics.SetEffectsEnabled(!effects);
    EXPECT_EQ(bloom->enabled(), !effects);
    graphics.SetEffectsEnabled(effects);
    EXPECT_TRUE(grade->enabled()) << "its shader was found";
    EXPECT_FALSE(blur->enabled());
    EXPECT_TRUE(fade->enabled());
    for (int i = 0; i < 15; ++i) Frame(kFrame);
    EXPECT_FALSE(fade->enabled()) << "the fade switches itself off after its 0.4 s";
    auto* meter = engine::GameObject::FindObjectOfType<FrameRateMeter>();
    ASSERT_NE(meter, nullptr);
    EXPECT_NE(meter->GetComponent<CameraFacer>(), nullptr);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<DiagnosticsPanel>() != nullptr, aids);
    // The scene gone before the next build.
    for (engine::GameObject* go : std::vector<engine::GameObject*>(engine::GameObject::All())) {
      if (go->transform()->parent() == nullptr) engine::Object::Destroy(go);
    }
    Frame(kFrame);
  }
}

// The main scene stands beside the browser's one bridge object, built again
// or not, and answers only the page's question.
TEST_F(ScenePresentationTest, ThePagesQuestionIsAnsweredOnceThroughTheBrowsersBridge) {
  BuildHomeScene();
  BuildHomeScene();
  Frame(kFrame);
  int bridges = 0;
  for (engine::GameObject* go : engine::GameObject::All()) bridges += go->GetComponent<engine::InAppBrowserBridge>() != nullptr;
  EXPECT_EQ(bridges, 1);
  engine::InAppBrowser::Open("https://page.invalid/");
  ASSERT_TRUE(engine::InAppBrowser::InjectJavaScriptMessage("vesker://other"));
  ASSERT_TRUE(engine::InAppBrowser::InjectJavaScriptMessage(std::string(WebMessageResponder::kAskedMessage)));
  for (int i = 0; i < 3; ++i) Frame(kFrame);
  EXPECT_EQ(engine::InAppBrowser::calls().scripts, std::vector<std::string>{std::string(WebMessageResponder::kReplyScript)});
}

}  // namespace
}  // namespace game
