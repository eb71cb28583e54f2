/*
 * Checks the scene switcher together with its real fade overlay: which requests it refuses, that
 * music is silent when the next scene loads, and that a fade-in ends without loading.
 */
#include "game/ui/windows/SceneSwitcher.h"

#include <gtest/gtest.h>

#include "engine/media/AudioSource.h"
#include "engine/runtime/SceneManager.h"
#include "game/ui/windows/SceneSwitcherTestFixture_test.h"

namespace game {
namespace {


TEST_F(SceneSwitcherTest, RefusedSwitchesChangeNothing) {
  // A fresh switcher starts with scene 0 as current, so this request is refused.
  switcher().SwitchTo(0);  // the current scene
  switcher().SwitchTo(SceneSwitcher::NoScene);
  EXPECT_EQ(switcher().GetPendingScene(), SceneSwitcher::NoScene);
  EXPECT_EQ(FadeCount(), 0);
  switcher().SwitchTo(3);
  switcher().SwitchTo(2);  // one is pending
  EXPECT_EQ(switcher().GetPendingScene(), 3);
  EXPECT_EQ(FadeCount(), 1);
  EXPECT_FALSE(SceneSwitcher::GetSceneName(-1));
  EXPECT_FALSE(SceneSwitcher::GetSceneName(6));
  EXPECT_EQ(SceneSwitcher::GetSceneName(2), "Main");
}

TEST_F(SceneSwitcherTest, TheMusicReachesSilenceBeforeTheLoad) {
  // Scene 2 is one of those for which PrepareLeave looks up the music object by name.
  switcher().SetCurrentScene(2);
  auto* music = engine::GameObject::Create(std::string(SceneSwitcher::kMusicObject))->AddComponent<engine::AudioSource>();
  music->SetVolume(1.0f);
  // The music object must outlive the scene change, as the load callback reads its volume.
  engine::Object::DontDestroyOnLoad(music->gameObject());
  // The start value of -1 cannot pass the check for 0, so the test also fails if the load never
  // happens.
  float volumeAtLoad = -1.0f;
  engine::SceneManager::RegisterScene(3, "Battle", [&] { volumeAtLoad = music->volume(); });
  switcher().SwitchTo(3);
  Steps(60);
  EXPECT_EQ(volumeAtLoad, 0.0f);
}

TEST_F(SceneSwitcherTest, AFadeInRevealsAndGoes) {
  switcher().FadeIn();
  ASSERT_EQ(FadeCount(), 1);
  Steps(50);
  EXPECT_EQ(FadeCount(), 0);
  EXPECT_EQ(battleLoads_, 0);
}

}  // namespace
}  // namespace game
