/*
 * Runs SceneRefs on small scenes built by hand from named objects and checks what it publishes,
 * hides and clears again, both with the objects present and with none. A last test covers the
 * scaled clock that GameTime reads. Start runs on the first step after the component is added, so
 * each scene is complete before that step.
 */
#include "game/models/SceneRefs.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/BlurEffect.h"
#include "game/models/GameTime.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/windows/WindowManager.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// The statics, the window manager's root and the layer names outlive a test. Clearing the first
// two on both sides keeps one test's objects from satisfying or breaking another's checks.
class SceneRefsTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    SceneRefs::Clear();
    WindowManager::Instance().Clear();
  }
  void TearDown() override {
    SceneRefs::Clear();
    WindowManager::Instance().Clear();
    // The empty-scene test expects a ground mask of 0, which holds only while no layer is still
    // named "ground".
    engine::LayerMask::ResetNames();
    RuntimeTest::TearDown();
  }
  static engine::GameObject* Named(std::string_view name) { return engine::GameObject::Create(std::string(name)); }
};

TEST_F(SceneRefsTest, StartPublishesTheNamedObjectsHidesTheEditingViewsAndSwitchesItselfOff) {
  engine::GameObject* cameraObject = Named("camera");
  // The main camera is found by this tag, not by its object's name.
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* blur = cameraObject->AddComponent<BlurEffect>();
  engine::GameObject* world = Named(SceneRefs::kWorldRootName);
  auto* viewA = Named(SceneRefs::kRectLayoutViewName)->AddComponent<ObjectLayoutView>();
  auto* viewB = Named(SceneRefs::kGridLayoutViewName)->AddComponent<ObjectLayoutView>();
  engine::GameObject* marker = Named(SceneRefs::kLayoutMarkerName);
  auto* guard = Named(SceneRefs::kControllerName)->AddComponent<FrameGuard>();
  engine::GameObject* ui = Named(SceneRefs::kInterfaceRootName);
  auto* labels = ui->AddComponent<WorldLabelManager>();
  auto* sounds = Named(SceneRefs::kSoundName)->AddComponent<SoundPlayer>();
  auto* audio = Named(SceneRefs::kAudioName)->AddComponent<engine::AudioSource>();
  // Only the ground and the commanders' layer get names, so the other slots, such as slot 0, come
  // out as -1.
  engine::LayerMask::SetLayerName(9, "ground");
  engine::LayerMask::SetLayerName(12, std::string(SceneRefs::kExtraLayerName));
  auto* refs = Named("refs")->AddComponent<SceneRefs>();
  Step();

  EXPECT_EQ(SceneRefs::mainCamera.Get(), camera);
  EXPECT_EQ(SceneRefs::objectRoot.Get(), world);
  EXPECT_EQ(SceneRefs::rectLayoutView.Get(), viewA);
  EXPECT_EQ(SceneRefs::gridLayoutView.Get(), viewB);
  EXPECT_EQ(SceneRefs::layoutMarker.Get(), marker);
  // Start fills this only through findSceneComponents, so the check also shows that the step was
  // supplied as the program loaded.
  EXPECT_EQ(SceneRefs::frameGuard.Get(), guard);
  EXPECT_EQ(SceneRefs::worldLabels.Get(), labels);
  EXPECT_EQ(SceneRefs::soundPlayer.Get(), sounds);
  EXPECT_EQ(SceneRefs::audioSource.Get(), audio);
  EXPECT_EQ(SceneRefs::layers[1], 9);
  EXPECT_EQ(SceneRefs::layers[0], -1) << "a layer the scene lacks";
  EXPECT_EQ(SceneRefs::extraLayer, 12);
  EXPECT_EQ(SceneRefs::groundLayerMask, 1 << 9);
  // Missing objects leave their fields empty.
  EXPECT_FALSE(SceneRefs::inputController);
  EXPECT_FALSE(SceneRefs::musicPlayer);
  EXPECT_FALSE(SceneRefs::gridOverlay);
  // Checked through the pointers kept from creation, since a search by name no longer finds a
  // hidden object.
  EXPECT_FALSE(viewA->gameObject()->activeSelf());
  EXPECT_FALSE(viewB->gameObject()->activeSelf());
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(blur->enabled());
  EXPECT_EQ(WindowManager::Instance().GetRoot(), ui->transform());
  EXPECT_FALSE(refs->enabled());

  SceneRefs::SetMainCameraEnabled(false);
  EXPECT_FALSE(camera->enabled());
  SceneRefs::SetMainCameraEnabled(true);
  EXPECT_TRUE(camera->enabled());
  // Start never sets this field; it is filled here so that the check after the destruction can
  // show it being cleared.
  SceneRefs::SetActiveEffect(camera);
  EXPECT_EQ(SceneRefs::activeEffect.Get(), camera);

  // Destroying the component's object runs OnDestroy, which calls Clear. The camera and the world
  // root still exist, so their references are empty because they were reset, not because the
  // objects died.
  engine::Object::DestroyImmediate(refs->gameObject());
  EXPECT_FALSE(SceneRefs::mainCamera);
  EXPECT_FALSE(SceneRefs::objectRoot);
  EXPECT_FALSE(SceneRefs::frameGuard);
  EXPECT_FALSE(SceneRefs::activeEffect);
}

TEST_F(SceneRefsTest, AnEmptySceneLeavesEveryReferenceEmpty) {
  Named("refs")->AddComponent<SceneRefs>();
  Step();
  EXPECT_FALSE(SceneRefs::mainCamera);
  EXPECT_FALSE(SceneRefs::objectRoot);
  EXPECT_FALSE(SceneRefs::rectLayoutView);
  // The missing layer's -1 must not be shifted into a mask.
  EXPECT_EQ(SceneRefs::groundLayerMask, 0);
  EXPECT_EQ(WindowManager::Instance().GetRoot(), nullptr);
  // No expectation follows: these two calls only have to return without a camera to work on.
  SceneRefs::SetMainCameraEnabled(false);
  SceneRefs::DisableCameraComponent(nullptr);
}

TEST_F(SceneRefsTest, GameTimeReadsTheScaledFrameClock) {
  engine::Time::SetTimeScale(0.5f);
  Step(0.2f);
  Step(0.2f);
  // A step of 0.2 at half speed is 0.2 * 0.5 = 0.1 of game time, and two of them bring the clock
  // to 0.2.
  EXPECT_FLOAT_EQ(GameTime::DeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(GameTime::Now(), engine::Time::time());
  EXPECT_NEAR(GameTime::Now(), 0.2f, 1e-5f);
  // The time scale is static, so it is put back for the tests that follow. The expectations above
  // do not stop the test when they fail, so this line is still reached.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game
