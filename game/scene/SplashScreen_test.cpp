// The splash screen: the hand-over 4 s after the logo, the quadrant letters
// on the centre lines, and the developer codes acting once (code 2 only with
// the development aids on). Also the cyclic frame counter.

#include "game/scene/SplashScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputDriver.h"
#include "engine/io/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/SceneManager.h"
#include "game/base/presentation/DebugConsole.h"
#include "game/core/DeviceSetup.h"
#include "game/ui/windows/InterfaceRootLoader.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/models/FrameCycleCounter.h"
#include "game/models/LookAtTarget.h"
#include "game/models/ReopenClaimForwarder.h"
#include "game/models/RewardSceneController.h"
#include "game/core/BuildConfig.h"
#include "testing/RuntimeFixture.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

// Runs the splash screen against a fixed screen size and a boot scene that does nothing but count
// its loads.
class SplashScreenTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Reset();
    // Puts the centre lines at x = 500 and y = 300, which the points in Type and the quadrant test
    // rely on.
    engine::Screen::SetResolution(1000, 600, true);
    engine::SceneManager::RegisterScene(0, std::string(SceneSwitcher::kSceneNames[0]), [this] { ++bootLoads_; });
  }
  void TearDown() override {
    Reset();
    RuntimeTest::TearDown();
  }
  static void Reset() {
    ClientSession::Restart();
    // Requesting full resolution sets this flag on a process-wide object, so it is cleared for the
    // code test to see its own request.
    DeviceSetup::Instance().fullResolutionRequested = false;
  }
  // Turns each letter back into a point well inside its quadrant, so 'd' becomes a tap at (900,
  // 500). It calls RecordTap directly and leaves the search to the caller's CheckCodes.
  void Type(SplashScreen& splash, std::string_view code) {
    for (char c : code) {
      const float x = c == SplashScreen::kLowerRight || c == SplashScreen::kUpperRight ? 900.0f : 100.0f;
      const float y = c == SplashScreen::kUpperLeft || c == SplashScreen::kUpperRight ? 500.0f : 100.0f;
      splash.RecordTap(x, y);
    }
  }
  int bootLoads_ = 0;
};

TEST_F(SplashScreenTest, HandsOverToTheBootSceneFourSecondsAfterTheLogo) {
  engine::GameObject::Create("splash")->AddComponent<SplashScreen>();
  Step(0.25f);  // the first frame
  Step(0.25f);  // the logo
  // Sixteen quarter seconds are exactly 4 s in a float, and the hand-over needs strictly more than
  // that.
  for (int i = 0; i < 16; ++i) Step(0.25f);
  // A step of no length gives a requested load a frame to run without moving the clock, so a count
  // of 0 means that none was requested.
  Step(0.0f);
  EXPECT_EQ(bootLoads_, 0) << "exactly 4 s after the logo: not yet";
  // Now 4.25 s after the logo, the first update past the limit.
  Step(0.25f);
  Step(0.0f);
  EXPECT_EQ(bootLoads_, 1);
  EXPECT_EQ(SceneSwitcher::Instance().GetCurrentScene(), 0);
}

TEST_F(SplashScreenTest, QuadrantsCountTheCentreLinesAsRightAndLower) {
  SplashScreen& splash = *engine::GameObject::Create("splash")->AddComponent<SplashScreen>();
  // Points on both sides of each line: x = 499 is left and 500 right, y = 300 is lower and 301
  // upper, and (999, 599) is the far corner.
  const struct {
    float x, y;
    char letter;
  } cases[] = {{499, 0, 'a'}, {500, 0, 'b'}, {0, 300, 'a'}, {0, 301, 'c'}, {500, 300, 'b'}, {999, 599, 'd'}};
  for (const auto& c : cases) {
    splash.tapText.clear();
    splash.RecordTap(c.x, c.y);
    EXPECT_EQ(splash.tapText, std::string(1, c.letter)) << c.x << "," << c.y;
  }
}

TEST_F(SplashScreenTest, DeveloperCodesActOnceAndTheConsoleNeedsTheDevelopmentAids) {
  SplashScreen& splash = *engine::GameObject::Create("splash")->AddComponent<SplashScreen>();
  // Both codes go into one text and a single check looks for both, so the ignored code 2 must not
  // keep code 1 from working.
  Type(splash, SplashScreen::kCode2);
  Type(splash, SplashScreen::kCode1);
  splash.CheckCodes();
  EXPECT_TRUE(DeviceSetup::Instance().fullResolutionRequested);
  EXPECT_FALSE(DebugConsole::IsEnabled()) << "a shipped build ignores code 2";
  EXPECT_FALSE(splash.code2Done);

  BuildConfig::DevelopmentAids = true;
  // Code 2 is not typed again before this check: its letters from the first round are still in the
  // text and count as soon as the aids are on. Repeating code 1 shows that it adds no second
  // marker.
  Type(splash, SplashScreen::kCode1);
  splash.CheckCodes();
  EXPECT_TRUE(DebugConsole::IsEnabled());
  Type(splash, SplashScreen::kCode2);
  splash.CheckCodes();
  // The marker of code 1 comes first because code 2 took effect only in the second check, although
  // it was typed earlier.
  EXPECT_EQ(splash.overlayText, std::string(SplashScreen::kCode1Marker) + std::string(SplashScreen::kCode2Marker))
      << "each code acts once";
}

TEST_F(SplashScreenTest, TheFrameCycleCounterRunsFromZeroToThePeriodAndBack) {
  FrameCycleCounter& counter = *engine::GameObject::Create("counter")->AddComponent<FrameCycleCounter>();
  // The period itself is a value the counter reaches, so a period of 2 gives a cycle of three: 1,
  // 2, 0. Seven steps cover two cycles and the start of a third.
  counter.period = 2;
  std::string seen;
  for (int i = 0; i < 7; ++i) {
    counter.Step();
    seen += std::to_string(counter.index);
  }
  EXPECT_EQ(seen, "1201201");
  // An index already past the period must wrap to 0 as well, which a test for equality with the
  // period would miss.
  counter.index = 9;  // a period set lower meanwhile
  counter.Step();
  EXPECT_EQ(counter.index, 0);
}

TEST_F(SplashScreenTest, LookAtTargetFacesItsTargetEachFrame) {
  auto* looker = engine::GameObject::Create("looker")->AddComponent<LookAtTarget>();
  Step();  // no target: nothing happens
  engine::GameObject* target = engine::GameObject::Create("target");
  // Straight along x from the looker at the origin, so a correct rotation turns the forward axis
  // (0, 0, 1) into (1, 0, 0).
  target->transform()->SetPosition({10.0f, 0.0f, 0.0f});
  looker->target = target->transform();
  Step();
  const engine::Vector3 forward = looker->transform()->rotation() * engine::Vector3{0.0f, 0.0f, 1.0f};
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

TEST_F(SplashScreenTest, TheClaimForwarderReachesTheLiveRewardScene) {
  ReopenClaimForwarder::Reopen();  // no reward scene: nothing happens
  engine::GameObject* scene = engine::GameObject::Create("reward scene");
  auto* collider = scene->AddComponent<engine::BoxCollider>();
  // Starts disabled, so the final check can only pass if something enables it.
  collider->SetEnabled(false);
  auto* controller = scene->AddComponent<RewardSceneController>();
  controller->sceneCollider = collider;
  // The call is static and is given no controller, so it has to find the live one in the scene.
  ReopenClaimForwarder::Reopen();
  EXPECT_TRUE(collider->enabled());
}

}  // namespace
}  // namespace game
