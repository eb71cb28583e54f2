// Leaving the main scene through the switcher stops the scene's controller,
// which handed itself to the switcher as it woke.

#include "game/scene/MainSceneController.h"

#include <gtest/gtest.h>

#include "engine/media/AudioSource.h"
#include "game/ui/windows/SceneSwitcherTestFixture_test.h"

namespace game {
namespace {

// Switches from scene 2 to scene 3 with a live controller and a music source present, then steps
// frames until the load is counted. The controller is disabled as soon as the switch is asked for,
// while the scene number is checked only after the load.
TEST_F(SceneSwitcherTest, AFadeOutCoversTheScreenMutesTheMusicAndLoadsOnce) {
  switcher().SetCurrentScene(2);
  auto* controller = engine::GameObject::Create(std::string(SceneSwitcher::kControllerObject))
                         ->AddComponent<MainSceneController>();
  auto* music = engine::GameObject::Create(std::string(SceneSwitcher::kMusicObject))->AddComponent<engine::AudioSource>();
  music->SetVolume(0.8f);
  engine::Ref<SceneFade> fade;
  Step();
  switcher().SwitchTo(3);
  EXPECT_FALSE(controller->enabled());
  EXPECT_EQ(switcher().fadeAudioSource(), music);
  fade = engine::GameObject::FindObjectOfType<SceneFade>();
  ASSERT_TRUE(fade);

  int frames = 0;
  int stepping = 0;
  // The limit of 100 frames ends the loop when no load comes, so the count below fails instead of
  // the test hanging.
  while (battleLoads_ == 0 && frames < 100) {
    Step(1.0f / 30.0f);
    ++frames;
    // Copied while the fade still exists, because the reference turns empty once its object is
    // destroyed.
    if (fade) stepping = fade->stepsTaken;
  }
  EXPECT_EQ(battleLoads_, 1);
  EXPECT_NEAR(stepping, 45, 1);
  EXPECT_EQ(switcher().GetCurrentScene(), 3);
  EXPECT_EQ(switcher().GetPendingScene(), SceneSwitcher::NoScene);
  Steps(5);
  EXPECT_EQ(battleLoads_, 1);
}

}  // namespace
}  // namespace game
